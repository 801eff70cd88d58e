#include "platform/qt/QtViewer.h"

#include <QDesktopServices>
#include <QFile>
#include <QFont>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QUrl>

#include "platform/codepage.h"
#include "platform/files.h"

namespace marvolt {

void QtViewer::OpenDefault(const std::filesystem::path& file) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

void QtViewer::OpenTextViewer(const std::filesystem::path& file, const std::string& font, int size) {
  if (!text_) {
    text_ = new QPlainTextEdit;
    text_->setObjectName("TextViewer");
    text_->setAttribute(Qt::WA_DeleteOnClose);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->resize(800, 600);
  }
  QFont f(QString::fromStdString(font.empty() ? "Courier New" : font));
  f.setStyleHint(QFont::Monospace);
  if (size > 0) f.setPointSize(size);
  text_->setFont(f);
  // Text files are UTF-8 or, like the files clubs exchange, Windows-1252.
  std::string bytes = ReadFileBytes(file);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(QByteArray::fromStdString(bytes));
  if (utf8.hasError()) text = QString::fromStdString(Cp1252ToUtf8(bytes));
  text_->setPlainText(text.remove('\r'));
  text_->setWindowTitle(QString::fromStdString(file.filename().string()));
  text_->show();
  text_->raise();
}

void QtViewer::CloseTextViewer() {
  if (text_) text_->close();
}

}  // namespace marvolt
