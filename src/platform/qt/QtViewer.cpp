/*
 * Implements the viewer service with Qt windows. The first call to OpenTextViewer builds a single
 * text viewer window, and later calls only load a new file and font into it. The browser window is
 * likewise reused, while the scroll window is built afresh on each call. All windows delete
 * themselves on close; the QPointer members then read null, so the next call builds a new window.
 * OpenDefault hands a file to the desktop and falls back to DesktopCouldNotOpen when no program is
 * registered for it.
 */
#include "platform/qt/QtViewer.h"

#include <QDesktopServices>
#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/qt/QtPrinting.h"
#include "reports/forms/frmBrowser.h"
#include "reports/forms/frmScroll.h"

namespace marvolt {

void QtViewer::OpenDefault(const std::filesystem::path& file) {
  // Without a registered program Qt only writes "Unable to detect a launcher" to the log.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string()))))
    DesktopCouldNotOpen(file);
}

void QtViewer::OpenTextViewer(const std::filesystem::path& file, const std::string& font, int size) {
  // The window and its buttons are made only when none exists. The button handlers read file_, so
  // they always act on the file shown most recently.
  if (!window_) {
    window_ = new QWidget;
    window_->setObjectName("TextViewer");
    window_->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(window_);
    auto* bar = new QHBoxLayout;
    auto* save = new QPushButton("Save");
    save->setObjectName("cmdSave");
    auto* print = new QPushButton("Print");
    print->setObjectName("cmdPrint");
    bar->addWidget(save);
    bar->addWidget(print);
    bar->addStretch();
    layout->addLayout(bar);
    text_ = new QPlainTextEdit;
    text_->setObjectName("txtText");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(text_, 1);
    window_->resize(800, 600);
    // Connecting with window_ as the context ties the connection to the window's lifetime, so the
    // handler goes away when the window is deleted.
    QObject::connect(save, &QPushButton::clicked, window_, [this] {
      Guarded("cmdSave_Click", "TextViewer", Where::Form, [this] {
        FileDialogSpec fileDialog;
        fileDialog.title = "Save";
        fileDialog.filter = "Text Files (*.txt);;All Files (*.*)";
        fileDialog.initialDir = file_.parent_path();
        fileDialog.fileName = file_.filename().string();
        // Save copies the file's bytes from disk, not the text on screen, so the copy keeps the
        // carriage returns that the viewer strips.
        if (auto to = dialogs().SaveFile(fileDialog)) WriteFileAtomic(*to, ReadFileBytes(file_));
      });
    });
    QObject::connect(print, &QPushButton::clicked, window_, [this] {
      Guarded("cmdPrint_Click", "TextViewer", Where::Form, [this] {
        // Orientation 0 keeps the printer's current orientation, and the document is printed as
        // the edit shows it, in the viewer's font.
        QtPrinting::PrintThroughDialog(window_, file_.string(), 0,
                                       [this](QPrinter& p) { text_->document()->print(&p); });
      });
    });
  }
  file_ = file;
  QFont f(QString::fromStdString(font.empty() ? "Courier New" : font));
  f.setStyleHint(QFont::TypeWriter);
  // A size of zero or less keeps the font's default point size.
  if (size > 0) f.setPointSize(size);
  text_->setFont(f);
  // Carriage returns are stripped so CRLF files do not show stray characters in the plain text
  // view.
  text_->setPlainText(ReadShownText(file).remove('\r'));
  window_->setWindowTitle(QString::fromStdString(file.filename().string()));
  window_->show();
  window_->raise();
}

void QtViewer::CloseTextViewer() {
  // Closing deletes the window through WA_DeleteOnClose, which nulls window_ and text_; doing
  // nothing when no window is open is harmless.
  if (window_) window_->close();
}

void QtViewer::OpenBrowserWindow(const std::filesystem::path& file) {
  if (!browser_) {
    browser_ = new frmBrowser;
    browser_->setAttribute(Qt::WA_DeleteOnClose);
  }
  browser_->Navigate(file);
  browser_->show();
  browser_->raise();
}

void QtViewer::OpenScrollWindow(const std::filesystem::path& file, const ScrollTiming& timing) {
  // A running scroll window is closed first because the timing is fixed when the window is built,
  // so each call gets a new window with the new timing.
  if (scroll_) scroll_->close();
  scroll_ = new frmScroll(timing);
  scroll_->setAttribute(Qt::WA_DeleteOnClose);
  scroll_->Navigate(file);
  scroll_->show();
  scroll_->raise();
}

}  // namespace marvolt
