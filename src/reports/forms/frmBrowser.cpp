/*
 * Shows one report file and prints or saves it. Navigate reads the file as UTF-8, or converts it
 * from Windows-1252 when it is not valid UTF-8. Text and CSV files appear as unwrapped monospaced
 * text; anything else appears as HTML, with its tables given thin, collapsed grey borders. The
 * font-size box maps to zoom steps measured from the unzoomed page. zoom_ records the zoom already
 * applied, so each change applies only the difference, and Navigate applies the chosen step again
 * after it resets the font. Page setup, preview and print all render the browser's current
 * document.
 */
#include "reports/forms/frmBrowser.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>
#include <cctype>

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtPrinting.h"

namespace marvolt {

namespace {

constexpr const char* kForm = "frmBrowser";
// The zoom of each "Font Size" entry, in steps of the text browser's zoom.
constexpr int kZoomSteps[] = {-4, -2, 0, 3, 6};

// The report pages ask for collapsed cell borders of one grey pixel with a little padding. Qt's
// rich text cannot collapse borders from the style sheet and would draw the tables' heavy outer
// border round every cell, so each table is given that look itself.
void ShowTablesAsPagesAsk(QTextFrame* frame) {
  // Recurses through every child frame, because a table can sit inside another frame, such as a
  // cell of an outer table.
  for (QTextFrame* child : frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) {
      QTextTableFormat f = table->format();
      f.setBorderCollapse(true);
      f.setBorder(1);
      f.setBorderBrush(QColor("#aaaaaa"));
      f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      f.setCellPadding(3);
      f.setCellSpacing(0);
      table->setFormat(f);
      for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
          QTextTableCell cell = table->cellAt(r, c);
          // cellAt returns the spanning cell for every position it covers, so checking the cell's
          // origin formats each cell once.
          if (cell.row() != r || cell.column() != c) continue;  // covered by a spanning cell
          // Each cell gets the same one-pixel grey border as the table, so inner lines match the
          // outer one.
          QTextTableCellFormat cf = cell.format().toTableCellFormat();
          cf.setBorder(1);
          cf.setBorderBrush(QColor("#aaaaaa"));
          cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
          cell.setFormat(cf);
          // A name or a score is read as one piece: the table grows wider instead, and the
          // window scrolls sideways when it is too narrow.
          QTextCursor text = cell.firstCursorPosition();
          // The selection runs from the cell's first position to its last, so the merge reaches
          // every block in the cell, not just the first.
          text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
          QTextBlockFormat unbroken;
          unbroken.setNonBreakableLines(true);
          text.mergeBlockFormat(unbroken);
        }
    }
    ShowTablesAsPagesAsk(child);
  }
}

}  // namespace

// The extension is compared in lower case, so ".TXT" and ".Csv" also count. A file with no
// extension gives an empty string and is shown as HTML.
bool IsTextReport(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".txt" || ext == ".csv";
}

QString ReadShownText(const std::filesystem::path& file) {
  std::string bytes = ReadFileBytes(file);
  // Pure ASCII is valid UTF-8, so it passes through unchanged; only other bytes decide the
  // conversion.
  if (!IsUtf8(bytes)) bytes = Cp1252ToUtf8(bytes);
  return QString::fromStdString(bytes);
}

const QStringList& frmBrowser::FontSizes() {
  // The order must match kZoomSteps, because cboFontSize_Click uses the combo index to look up the
  // step.
  static const QStringList sizes = {"Smallest", "Small", "Medium", "Large", "Largest"};
  return sizes;
}

frmBrowser::frmBrowser(QWidget* parent) : QWidget(parent) {
  setObjectName(kForm);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* save = Button("cmdSave", "Save");
  auto* setup = Button("cmdPageSetup", "Page Setup");
  auto* preview = Button("cmdPrintPreview", "Print Preview");
  auto* print = Button("cmdPrint", "Print");
  bar->addWidget(save);
  bar->addWidget(setup);
  bar->addWidget(preview);
  bar->addWidget(print);
  bar->addSpacing(20);
  bar->addWidget(new QLabel("Font Size"));
  cboFontSize_ = new QComboBox;
  cboFontSize_->setObjectName("cboFontSize");
  cboFontSize_->addItems(FontSizes());
  // Set before the signal is connected below, so no zoom runs; "Medium" (step 0) agrees with zoom_
  // starting at 0.
  cboFontSize_->setCurrentIndex(2);
  bar->addWidget(cboFontSize_);
  bar->addStretch();
  layout->addLayout(bar);
  txtBrowser_ = new QTextBrowser;
  txtBrowser_->setObjectName("txtBrowser");
  txtBrowser_->setOpenExternalLinks(true);
  layout->addWidget(txtBrowser_, 1);
  // Captured before any zoom, so Navigate can restore the unzoomed size whatever step is chosen.
  pageFont_ = txtBrowser_->font();
  connect(save, &QPushButton::clicked, this, &frmBrowser::cmdSave_Click);
  connect(setup, &QPushButton::clicked, this, &frmBrowser::cmdPageSetup_Click);
  connect(preview, &QPushButton::clicked, this, &frmBrowser::cmdPrintPreview_Click);
  connect(print, &QPushButton::clicked, this, &frmBrowser::cmdPrint_Click);
  connect(cboFontSize_, &QComboBox::currentIndexChanged, this, &frmBrowser::cboFontSize_Click);
  resize(900, 700);
}

void frmBrowser::Navigate(const std::filesystem::path& file) {
  Guarded("Navigate", kForm, Where::Form, [&] {
    file_ = file;
    setWindowTitle(QString::fromStdString(file.string()));
    // Lets relative references in the page, such as images, resolve in the report's own folder.
    txtBrowser_->setSearchPaths({QString::fromStdString(file.parent_path().string())});
    if (IsTextReport(file)) {
      // A text report keeps its own lines and columns.
      QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      // The fixed font takes the page font's size, so a text report at "Medium" starts no larger
      // than an HTML page.
      fixed.setPointSizeF(pageFont_.pointSizeF());
      txtBrowser_->setFont(fixed);
      txtBrowser_->setLineWrapMode(QTextEdit::NoWrap);
      // Carriage returns are removed so CRLF line endings become single line breaks.
      txtBrowser_->setPlainText(ReadShownText(file).remove('\r'));
    } else {
      txtBrowser_->setFont(pageFont_);
      txtBrowser_->setLineWrapMode(QTextEdit::WidgetWidth);
      txtBrowser_->setHtml(ReadShownText(file));
      ShowTablesAsPagesAsk(txtBrowser_->document()->rootFrame());
    }
    // setFont above has dropped any zoom, so zoom_ is cleared and the chosen step applied again
    // from zero. For example, at "Large", 3 becomes 0, then zoomIn(3).
    const int z = zoom_;
    zoom_ = 0;
    if (z) cboFontSize_Click(cboFontSize_->currentIndex());
  });
}

void frmBrowser::cboFontSize_Click(int index) {
  // Ignores -1, which the combo reports when it has no current item, and any index past the table.
  if (index < 0 || index >= static_cast<int>(std::size(kZoomSteps))) return;
  const int wanted = kZoomSteps[index];
  // Only the difference is applied. For example, going from "Small" (-2) to "Large" (3) calls
  // zoomIn(5).
  if (wanted > zoom_) txtBrowser_->zoomIn(wanted - zoom_);
  else if (wanted < zoom_) txtBrowser_->zoomOut(zoom_ - wanted);
  zoom_ = wanted;
}

void frmBrowser::cmdSave_Click() {
  Guarded("cmdSave_Click", kForm, Where::Form, [&] {
    FileDialogSpec fileDialog;
    fileDialog.title = "Save";
    fileDialog.filter = "Web Page (*.htm *.html);;All Files (*.*)";
    fileDialog.initialDir = file_.parent_path();
    fileDialog.fileName = file_.filename().string();
    auto to = dialogs().SaveFile(fileDialog);
    if (!to) return;
    // Copies the file's original bytes, whatever filter is chosen, not the restyled document on
    // screen.
    WriteFileAtomic(*to, ReadFileBytes(file_));
  });
}

void frmBrowser::cmdPageSetup_Click() {
  QtPrinting* installed = InstalledQtPrinting();
  // Without an installed Qt printer there is nothing whose page settings could be kept, so the
  // button does nothing.
  if (!installed) return;
  QPageSetupDialog setup(&installed->printer(), this);
  setup.exec();
}

void frmBrowser::cmdPrintPreview_Click() {
  QPrinter local(QPrinter::HighResolution);
  QtPrinting* installed = InstalledQtPrinting();
  // The local printer is used only when none is installed, so page-setup choices carry into the
  // preview only through the installed one.
  QPrintPreviewDialog preview(installed ? &installed->printer() : &local, this);
  preview.setWindowTitle(windowTitle());
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* p) { txtBrowser_->document()->print(p); });
  preview.exec();
}

void frmBrowser::cmdPrint_Click() {
  Guarded("cmdPrint_Click", kForm, Where::Form, [&] {
    QtPrinting::PrintThroughDialog(this, file_.string(), 0,
                                   [this](QPrinter& p) { txtBrowser_->document()->print(&p); });
  });
}

}  // namespace marvolt
