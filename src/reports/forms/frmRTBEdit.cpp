/*
 * Runs a text editor window used both to preview report text and to edit it with character and
 * paragraph formatting. Text enters as plain text through Load. MergeFormat applies formatting,
 * and FollowSelection keeps the check marks and the font and size boxes matching the cursor's
 * format. loading_ stops programmatic changes from setting changed_, and changed_ decides whether
 * closing asks to save. PrintPreviewText records the font, size and orientation so that Print can
 * lay out pages from the plain lines; otherwise the formatted document itself is printed. Save As
 * writes ODT through Qt, or RTF built from Paragraphs. The window position is kept in twips under
 * the "KV" and "RTBEdit" settings.
 */
#include "reports/forms/frmRTBEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocumentWriter>
#include <QTextEdit>
#include <QToolBar>
#include <cmath>
#include <limits>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/qt/Controls.h"
#include "platform/text.h"
#include "platform/qt/QtPrinting.h"
#include "reports/PrinterSettings.h"
#include "reports/forms/frmBrowser.h"
#include "reports/modPrinting.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {

constexpr const char* kForm = "frmRTBEdit";
// Settings hold twips. For example, 9675 twips / 15 = 645 pixels.
constexpr int kTwipsPerPixel = 15;

}  // namespace

// The window is the action's parent and so owns it.
QAction* frmRTBEdit::Action(const char* name, const QString& caption, bool checkable) {
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  a->setCheckable(checkable);
  return a;
}

frmRTBEdit::frmRTBEdit(QWidget* parent) : QMainWindow(parent) {
  setObjectName(kForm);
  rtfText_ = new QTextEdit;
  rtfText_->setObjectName("rtfText");
  // Rich text that is pasted or dropped arrives as plain text, so formatting comes only from the
  // format commands.
  rtfText_->setAcceptRichText(false);
  setCentralWidget(rtfText_);

  auto* mnuNew = Action("mnuNew", "New");
  auto* mnuOpen = Action("mnuOpen", "Open");
  auto* mnuSaveAs = Action("mnuSaveAs", "Save As");
  auto* mnuPrint = Action("mnuPrint", "Print");
  auto* mnuClose = Action("mnuClose", "Close");
  auto* mnuExit = Action("mnuExit", "Exit");
  auto* mnuCut = Action("mnuCut", "Cut");
  auto* mnuCopy = Action("mnuCopy", "Copy");
  auto* mnuPaste = Action("mnuPaste", "Paste");
  auto* mnuSelectAll = Action("mnuSelectAll", "Select All");
  auto* mnuFind = Action("mnuFind", "Find...");
  auto* mnuFont = Action("mnuFont", "Font...");
  mnuBold_ = Action("mnuBold", "Bold", true);
  mnuItalic_ = Action("mnuItalic", "Italic", true);
  mnuUnderline_ = Action("mnuUnderline", "Underline", true);
  mnuAllCaps_ = Action("mnuAllCaps", "All Caps", true);
  mnuAlignLeft_ = Action("mnuAlignLeft", "Align Left", true);
  mnuCenter_ = Action("mnuCenter", "Center", true);
  mnuAlignRight_ = Action("mnuAlignRight", "Align Right", true);
  mnuSaveAs->setShortcut(QKeySequence::SaveAs);
  mnuPrint->setShortcut(QKeySequence::Print);
  mnuFind->setShortcut(QKeySequence::Find);
  mnuBold_->setShortcut(QKeySequence::Bold);
  mnuItalic_->setShortcut(QKeySequence::Italic);
  mnuUnderline_->setShortcut(QKeySequence::Underline);

  QMenu* file = menuBar()->addMenu("&File");
  file->addActions({mnuNew, mnuOpen, mnuSaveAs});
  file->addSeparator();
  file->addAction(mnuPrint);
  file->addSeparator();
  file->addActions({mnuClose, mnuExit});
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->addActions({mnuCut, mnuCopy, mnuPaste, mnuSelectAll});
  edit->addSeparator();
  edit->addAction(mnuFind);
  QMenu* format = menuBar()->addMenu("F&ormat");
  format->addActions({mnuBold_, mnuItalic_, mnuUnderline_, mnuAllCaps_, mnuFont});
  format->addSeparator();
  format->addActions({mnuAlignLeft_, mnuCenter_, mnuAlignRight_});

  QToolBar* bar = addToolBar("Format");
  bar->setObjectName("tbFormat");
  bar->setMovable(false);
  cboFont_ = new QFontComboBox;
  cboFont_->setObjectName("cboFont");
  cboSize_ = new QComboBox;
  cboSize_->setObjectName("cboSize");
  // Sizes outside this range have no entry, so FollowSelection leaves the size box with nothing
  // selected for them.
  for (int s = kMinPrinterFontSize; s <= kMaxPrinterFontSize; ++s) cboSize_->addItem(QString::number(s));
  bar->addWidget(cboFont_);
  bar->addWidget(cboSize_);
  bar->addSeparator();
  bar->addActions({mnuBold_, mnuItalic_, mnuUnderline_, mnuAllCaps_});
  bar->addSeparator();
  bar->addActions({mnuAlignLeft_, mnuCenter_, mnuAlignRight_});
  bar->addSeparator();
  bar->addActions({mnuPrint, mnuFind});

  lblStatus_ = new QLabel("Line Number: 1");
  lblStatus_->setObjectName("lblStatus");
  statusBar()->addWidget(lblStatus_);

  connect(mnuNew, &QAction::triggered, this, &frmRTBEdit::mnuNew_Click);
  connect(mnuOpen, &QAction::triggered, this, &frmRTBEdit::mnuOpen_Click);
  connect(mnuSaveAs, &QAction::triggered, this, &frmRTBEdit::mnuSaveAs_Click);
  connect(mnuPrint, &QAction::triggered, this, &frmRTBEdit::mnuPrint_Click);
  connect(mnuClose, &QAction::triggered, this, &frmRTBEdit::mnuClose_Click);
  connect(mnuExit, &QAction::triggered, this, &frmRTBEdit::mnuExit_Click);
  connect(mnuFind, &QAction::triggered, this, &frmRTBEdit::mnuFind_Click);
  connect(mnuCut, &QAction::triggered, rtfText_, &QTextEdit::cut);
  connect(mnuCopy, &QAction::triggered, rtfText_, &QTextEdit::copy);
  connect(mnuPaste, &QAction::triggered, rtfText_, &QTextEdit::paste);
  connect(mnuSelectAll, &QAction::triggered, rtfText_, &QTextEdit::selectAll);
  // triggered passes the action's new checked state, which decides whether formatting is turned on
  // or off.
  connect(mnuBold_, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeFormat(f);
  });
  connect(mnuItalic_, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    MergeFormat(f);
  });
  connect(mnuUnderline_, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    MergeFormat(f);
  });
  connect(mnuAllCaps_, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontCapitalization(on ? QFont::AllUppercase : QFont::MixedCase);
    MergeFormat(f);
  });
  connect(mnuFont, &QAction::triggered, this, [this] {
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, rtfText_->currentFont(), this);
    if (!ok) return;
    QTextCharFormat f;
    f.setFont(chosen);
    MergeFormat(f);
  });
  // The three alignment actions are not exclusive, so FollowSelection resets all three checks
  // after each change.
  auto align = [this](Qt::Alignment a) {
    rtfText_->setAlignment(a);
    FollowSelection();
  };
  // AlignAbsolute keeps left as left and right as right in right-to-left text.
  connect(mnuAlignLeft_, &QAction::triggered, this, [align] { align(Qt::AlignLeft | Qt::AlignAbsolute); });
  connect(mnuCenter_, &QAction::triggered, this, [align] { align(Qt::AlignHCenter); });
  connect(mnuAlignRight_, &QAction::triggered, this, [align] { align(Qt::AlignRight | Qt::AlignAbsolute); });
  connect(cboFont_, &QFontComboBox::textActivated, this, [this](const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    MergeFormat(f);
  });
  connect(cboSize_, &QComboBox::textActivated, this, [this](const QString& size) {
    QTextCharFormat f;
    f.setFontPointSize(size.toDouble());
    MergeFormat(f);
  });
  connect(rtfText_, &QTextEdit::cursorPositionChanged, this, [this] {
    ShowLineNumber();
    FollowSelection();
  });
  connect(rtfText_, &QTextEdit::currentCharFormatChanged, this, [this] { FollowSelection(); });
  // Contents changes made by Load or SetWholeFont run with loading_ set and do not count as edits.
  connect(rtfText_->document(), &QTextDocument::contentsChanged, this, [this] {
    if (!loading_) changed_ = true;
  });
  RestorePosition();
}

// With no selection, the word under the cursor takes the format, and so does the current format
// for further typing. For example, Bold with the cursor inside "Round" bolds the whole word.
void frmRTBEdit::MergeFormat(const QTextCharFormat& f) {
  QTextCursor c = rtfText_->textCursor();
  if (!c.hasSelection()) c.select(QTextCursor::WordUnderCursor);
  c.mergeCharFormat(f);
  rtfText_->mergeCurrentCharFormat(f);
  FollowSelection();
}

// Bold counts as checked for any weight at or above Bold. Left is checked whenever neither the
// centre nor the right bit is set.
void frmRTBEdit::FollowSelection() {
  const QTextCharFormat f = rtfText_->currentCharFormat();
  mnuBold_->setChecked(f.fontWeight() >= QFont::Bold);
  mnuItalic_->setChecked(f.fontItalic());
  mnuUnderline_->setChecked(f.fontUnderline());
  mnuAllCaps_->setChecked(f.fontCapitalization() == QFont::AllUppercase);
  const Qt::Alignment a = rtfText_->alignment();
  mnuCenter_->setChecked(a & Qt::AlignHCenter);
  mnuAlignRight_->setChecked(a & Qt::AlignRight);
  mnuAlignLeft_->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
  const QFont font = f.font();
  cboFont_->setCurrentFont(font);
  // An unset size shows as 10, and fractional sizes are rounded, so 10.5 shows as 11.
  const int size = static_cast<int>(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() : 10));
  cboSize_->setCurrentIndex(cboSize_->findText(QString::number(size)));
}

// blockNumber counts from 0, so the first line shows as 1.
void frmRTBEdit::ShowLineNumber() {
  lblStatus_->setText("Line Number: " + QString::number(rtfText_->textCursor().blockNumber() + 1));
}

// Removing '\r' keeps CRLF files from leaving carriage returns in the text. The cursor returns to
// the start and changed_ is cleared.
void frmRTBEdit::Load(const QString& text) {
  loading_ = true;
  rtfText_->setPlainText(QString(text).remove('\r'));
  loading_ = false;
  changed_ = false;
  rtfText_->moveCursor(QTextCursor::Start);
  ShowLineNumber();
  FollowSelection();
}

// An empty font name means Courier New, and a size outside the allowed range means 10. The
// TypeWriter hint asks for a fixed-pitch substitute if the family is missing. The format is merged
// over the whole document so existing text takes the font too.
void frmRTBEdit::SetWholeFont(const std::string& font, int size) {
  QFont f(Q(font.empty() ? "Courier New" : font));
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(PrinterFontSizeAllowed(size) ? size : 10);
  loading_ = true;
  rtfText_->document()->setDefaultFont(f);
  rtfText_->setCurrentFont(f);
  QTextCursor all(rtfText_->document());
  all.select(QTextCursor::Document);
  QTextCharFormat cf;
  cf.setFont(f);
  all.mergeCharFormat(cf);
  loading_ = false;
  FollowSelection();
}

// Reads the file and hands its text to PrintPreviewText inside Guarded.
void frmRTBEdit::PrintPreview(const std::filesystem::path& file, const std::string& font, int size, int orientation) {
  Guarded("PrintPreview", kForm, Where::Form, [&] { PrintPreviewText(ReadShownText(file), font, size, orientation); });
}

void frmRTBEdit::PrintPreviewText(const QString& text, const std::string& font, int size, int orientation) {
  // Print uses these remembered values to lay out the preview's pages.
  preview_ = true;
  orientation_ = orientation;
  previewFont_ = font;
  previewSize_ = size;
  Load(text);
  SetWholeFont(font, size);
  changed_ = false;
  // The window sized to the printer's page. A line is never wrapped: printing sets a line too
  // wide for the page in a smaller size instead.
  QPrinter page(QPrinter::HighResolution);
  // When a Qt printer is installed, its page size and margins are the ones measured.
  if (QtPrinting* installed = InstalledQtPrinting()) page.setPrinterName(installed->printer().printerName());
  TextLayout l;
  l.orientation = orientation;
  QtPrinting::ApplyOrientation(page, l);
  // The page in inches times the screen's dots per inch gives pixels, so 8 inches at 96 dpi is 768
  // pixels wide.
  const QSizeF inches = page.pageRect(QPrinter::Inch).size();
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const int width = static_cast<int>(inches.width() * dpi);
  rtfText_->setLineWrapMode(QTextEdit::NoWrap);
  // Adds 200 / 15 = 13 pixels plus 40 to the width and 800 / 15 = 53 pixels to the height, then
  // shrinks the result to fit the screen.
  QSize wanted(width + 200 / kTwipsPerPixel + 40, static_cast<int>(inches.height() * dpi) + 800 / kTwipsPerPixel);
  if (QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size());
  resize(wanted);
}

void frmRTBEdit::PrintText(const std::filesystem::path& file) {
  Guarded("PrintText", kForm, Where::Form, [&] {
    preview_ = false;
    orientation_ = 2;
    Load(ReadShownText(file));
    SetWholeFont("Courier New", 10);
    changed_ = false;
    setWindowTitle(Q(file.string()));
  });
}

// Gives one paragraph per text block and one run per fragment. A run with no family or point size
// takes the document's default. halfPoints doubles the size and rounds it, so 10.5 points becomes
// 21.
std::vector<RtfParagraph> frmRTBEdit::Paragraphs() const {
  std::vector<RtfParagraph> out;
  const QFont base = rtfText_->document()->defaultFont();
  for (QTextBlock b = rtfText_->document()->begin(); b.isValid(); b = b.next()) {
    RtfParagraph p;
    const Qt::Alignment a = b.blockFormat().alignment();
    // Centre is tested before right.
    p.align = a & Qt::AlignHCenter ? RtfAlign::Center : a & Qt::AlignRight ? RtfAlign::Right : RtfAlign::Left;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat f = frag.charFormat();
      RtfRun r;
      r.text = frag.text().toStdString();
      const QStringList families = f.fontFamilies().toStringList();
      r.font = (families.isEmpty() ? base.family() : families.front()).toStdString();
      const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
      r.halfPoints = static_cast<int>(std::lround(pt * 2));
      r.bold = f.fontWeight() >= QFont::Bold;
      r.italic = f.fontItalic();
      r.underline = f.fontUnderline();
      r.caps = f.fontCapitalization() == QFont::AllUppercase;
      p.runs.push_back(std::move(r));
    }
    out.push_back(std::move(p));
  }
  return out;
}

// New opens a file, exactly as Open does.
void frmRTBEdit::mnuNew_Click() { mnuOpen_Click(); }

void frmRTBEdit::mnuOpen_Click() {
  // File and dialog failures, a cancelled dialog included, end the command without a message.
  try {
    FileDialogSpec fileDialog;
    fileDialog.title = "Open";
    fileDialog.filter = "Text Files (*.txt);;All Files (*.*)";
    auto file = dialogs().OpenFile(fileDialog);
    if (!file) return;
    Load(ReadShownText(*file));
    setWindowTitle(Q(file->string()));
  } catch (const std::exception&) {
  }
}

void frmRTBEdit::mnuSaveAs_Click() {
  try {
    FileDialogSpec fileDialog;
    fileDialog.title = "Save As";
    fileDialog.filter = "Rich Text Format (*.RTF);;OpenDocument Text (*.odt);;All Files (*.*)";
    auto file = dialogs().SaveFile(fileDialog);
    if (!file) return;
    std::string ext = file->extension().string();
    // Lower-casing lets ".ODT" select ODF as well.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".odt") {
      QTextDocumentWriter writer(Q(file->string()), "odf");
      // A failed write ends here and leaves changed_ set.
      if (!writer.write(rtfText_->document())) return;
    } else {
      // Any extension other than .odt is written as RTF.
      WriteFileAtomic(*file, WriteRtf(Paragraphs()));
    }
    changed_ = false;
  } catch (const std::exception&) {
  }
}

void frmRTBEdit::mnuPrint_Click() {
  try {
    if (preview_) {
      // The previewed report prints as the preview shows it: a new page at each dotted line (which
      // is not printed), every line whole.
      std::vector<std::string> lines;
      for (const QString& line : rtfText_->toPlainText().split('\n')) lines.push_back(line.toStdString());
      TextLayout layout;
      layout.font = previewFont_;
      layout.size = previewSize_;
      layout.orientation = orientation_;
      layout.leftMargin = LeftMarginInches();
      // Columns is set to the widest line's length, so the layout is given room for the longest
      // line.
      layout.columns = static_cast<int>(WidestLine(lines));
      const TextPages pages = SplitPages(lines, std::numeric_limits<int>::max());
      QtPrinting::PrintThroughDialog(this, windowTitle().toStdString(), orientation_,
                                     [&](QPrinter& p) { QtPrinting::PaintPages(p, pages, layout); });
      return;
    }
    // Outside preview, the formatted document prints as it is shown.
    QtPrinting::PrintThroughDialog(this, windowTitle().toStdString(), orientation_,
                                   [this](QPrinter& p) { rtfText_->document()->print(&p); });
  } catch (const std::exception&) {
  }
}

void frmRTBEdit::mnuFind_Click() {
  // The prompt starts with the last search. A cancel or empty text ends the command.
  auto what = dialogs().Input("Find what:", "Find", lastFind_.toStdString());
  if (!what || what->empty()) return;
  lastFind_ = Q(*what);
  // find searches forward from the cursor and selects the match it finds.
  if (rtfText_->find(lastFind_)) return;
  // Round again from the top.
  QTextCursor start = rtfText_->textCursor();
  rtfText_->moveCursor(QTextCursor::Start);
  if (!rtfText_->find(lastFind_)) {
    // When the text is not found anywhere, the cursor goes back to where it was.
    rtfText_->setTextCursor(start);
    MsgBox("\"" + *what + "\" was not found.", Buttons::OK, Icon::Information);
  }
}

// Asks only when there are unsaved edits, with Yes as the default answer.
bool frmRTBEdit::AskToSave() {
  if (!changed_) return true;
  if (MsgBox("Would you like to save your changes?", Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes)
    mnuSaveAs_Click();
  return true;
}

void frmRTBEdit::mnuClose_Click() {
  AskToSave();
  // Load("") empties the editor and clears changed_.
  Load("");
}

void frmRTBEdit::mnuExit_Click() { close(); }

void frmRTBEdit::closeEvent(QCloseEvent* e) {
  AskToSave();
  changed_ = false;
  // A minimised window or a preview sized to its page does not overwrite the stored position.
  if (!isMinimized() && !preview_) StorePosition();
  QMainWindow::closeEvent(e);
}

// An unreadable setting uses its fallback, and the size is held to at least 200 by 150 pixels. The
// fallbacks 9675 by 7230 twips give 645 by 482 pixels.
void frmRTBEdit::RestorePosition() {
  auto twips = [](const char* key, int fallback) {
    int v = fallback;
    if (!ParseWholeNumber(ReadSetting("KV", "RTBEdit", key), v)) v = fallback;
    return v / kTwipsPerPixel;
  };
  const int w = std::max(200, twips("MainWidth", 9675)), h = std::max(150, twips("MainHeight", 7230));
  resize(w, h);
  move(twips("MainLeft", 0), twips("MainTop", 0));
}

// Converts pixels back to twips, so 645 pixels is stored as 9675.
void frmRTBEdit::StorePosition() {
  WriteSetting("KV", "RTBEdit", "MainLeft", std::to_string(x() * kTwipsPerPixel));
  WriteSetting("KV", "RTBEdit", "MainTop", std::to_string(y() * kTwipsPerPixel));
  WriteSetting("KV", "RTBEdit", "MainWidth", std::to_string(width() * kTwipsPerPixel));
  WriteSetting("KV", "RTBEdit", "MainHeight", std::to_string(height() * kTwipsPerPixel));
}

}  // namespace marvolt
