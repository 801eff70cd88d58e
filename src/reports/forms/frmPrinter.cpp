/*
 * Builds a three-tab printer settings dialog and keeps it in step with a PrinterScreenValues
 * record. The constructor creates the controls and wires each one to a handler, then calls
 * Form_Load, which shows the stored values and fills the printer list. The fonts and colours
 * chosen through dialogs live in values_, while the other settings live in the controls
 * themselves; ValuesFromScreen merges the two into one record. The paper presets and the scroll
 * restore read the screen, change that copy and show it again. Every way out goes through
 * cmdReturn_Click, which stores the record before the dialog closes.
 */
#include "reports/forms/frmPrinter.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printing.h"
#include "platform/qt/Controls.h"
#include "platform/qt/FormPosition.h"
#include "shell/modEventList.h"

namespace marvolt {

namespace {

// Used as the dialog's object name and as the form name passed to Guarded and ReportError.
constexpr const char* kForm = "frmPrinter";


// The entries are fixed when the box is made. The printer box starts with an empty list that
// Form_Load fills.
QComboBox* ChoiceList(const char* name, const QStringList& entries) {
  auto* c = new QComboBox;
  c->setObjectName(name);
  c->addItems(entries);
  return c;
}

// Lists every value from first to last in steps of step, so first 1, last 5, step 2 gives "1",
// "3", "5". The box is named "cbo" plus the key, for example "cboScrollLines".
QComboBox* ScrollCombo(const char* key) {
  const ScrollList& l = ScrollListOf(key);
  QStringList entries;
  for (int v = l.first; v <= l.last; v += l.step) entries << QString::number(v);
  return ChoiceList(("cbo" + std::string(key)).c_str(), entries);
}

// findText returns -1 when the number is not listed, which clears the selection. ValuesFromScreen
// then reads 0 from the empty text.
void ShowNumber(QComboBox* c, int value) { c->setCurrentIndex(c->findText(QString::number(value))); }

// Read-only and unfocusable, so its text changes only through the font buttons, ShowKindFont and
// ShowSamples.
QLineEdit* FontBox(const char* name) {
  auto* t = new QLineEdit;
  t->setObjectName(name);
  t->setReadOnly(true);
  t->setFocusPolicy(Qt::NoFocus);
  return t;
}

// Without autoFillBackground the Window colour that ShowSamples sets in the palette would not be
// painted.
QLabel* Sample(const char* name, const char* caption) {
  auto* l = new QLabel(caption);
  l->setObjectName(name);
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Box);
  l->setMinimumWidth(110);
  return l;
}

// Produces text such as "Courier New, 10".
QString FontText(const std::string& family, int size) { return Q(family) + ", " + QString::number(size); }

}  // namespace

frmPrinter::frmPrinter(QWidget* parent) : QDialog(parent) {
  setObjectName(kForm);
  // The handlers call chooseFont when clicked, not when built, so a replacement assigned after
  // construction is the one used. A cancelled dialog leaves ok false, which becomes nullopt.
  chooseFont = [this](const QFont& initial) -> std::optional<QFont> {
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, initial, this);
    if (!ok) return std::nullopt;
    return f;
  };
  // QColorDialog returns an invalid colour when cancelled, and that is mapped to nullopt.
  chooseColour = [this](const QColor& initial) -> std::optional<QColor> {
    QColor c = QColorDialog::getColor(initial, this);
    if (!c.isValid()) return std::nullopt;
    return c;
  };

  auto* outer = new QVBoxLayout(this);
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(new QLabel("DEFAULT PRINTER"));
  cboPrinter_ = ChoiceList("cboPrinter", {});
  cboPrinter_->setMinimumWidth(260);
  printerRow->addWidget(cboPrinter_, 1);
  outer->addLayout(printerRow);

  tabPrinter_ = new QTabWidget;
  tabPrinter_->setObjectName("tabPrinter");
  outer->addWidget(tabPrinter_, 1);

  // Tab 1: the reports' printer fonts and the paper presets.
  auto* reports = new QWidget;
  auto* rv = new QVBoxLayout(reports);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Set Font"), 0, 0);
  grid->addWidget(new QLabel("Font"), 0, 1);
  grid->addWidget(new QLabel("Size"), 0, 2);
  grid->addWidget(new QLabel("Orientation"), 0, 3);
  int r = 1;
  // Kinds with onScreen false get no row. ShowValues and ValuesFromScreen pair kinds_[i] with
  // v.kinds[i] by position alone.
  for (const auto& k : PrinterKinds()) {
    if (!k.onScreen) continue;
    const QString key = QString::fromLatin1(k.key);
    KindRow row;
    row.font = Button(("cmdFont" + key).toLatin1().constData(), k.caption);
    row.name = FontBox(("txtFont" + key).toLatin1().constData());
    row.name->setMinimumWidth(220);
    row.name->setFixedHeight(30);  // rows stay in line whatever size each box shows
    row.size = new QSpinBox;
    row.size->setObjectName("txtSize" + key);
    // QSpinBox clamps any value outside this range, including values set by ShowValues and
    // cmdKindFont_Click.
    row.size->setRange(kMinPrinterFontSize, kMaxPrinterFontSize);
    row.orientation = ChoiceList(("cboOrt" + key).toLatin1().constData(), {"Portrait", "Landscape"});
    grid->addWidget(row.font, r, 0);
    grid->addWidget(row.name, r, 1);
    grid->addWidget(row.size, r, 2);
    grid->addWidget(row.orientation, r, 3);
    // The lambdas capture the row's index rather than a reference, because push_back may
    // reallocate kinds_ and move the rows.
    const std::size_t index = kinds_.size();
    connect(row.font, &QPushButton::clicked, this, [this, index] { cmdKindFont_Click(index); });
    // Redraws the name box at the new size, using the family the box already holds.
    connect(row.size, &QSpinBox::valueChanged, this, [this, index](int size) {
      ShowKindFont(kinds_[index], kinds_[index].name->text(), size);
    });
    kinds_.push_back(row);
    ++r;
  }
  grid->setColumnStretch(1, 1);
  rv->addLayout(grid);
  auto* note = new QLabel("It is strongly recommended you use a nonproportional font eg Courier New or Lucida Console");
  note->setObjectName("lblNote");
  note->setWordWrap(true);
  rv->addWidget(note);
  auto* presets = new QHBoxLayout;
  auto* a4 = Button("cmdA4", "Set A4 Defaults");
  auto* a3 = Button("cmdA3", "Set A3 Defaults");
  auto* fan = Button("cmdFanFold", "Set Fan-Fold Paper Defaults  (14.5 x 11 )");
  presets->addWidget(a4);
  presets->addWidget(a3);
  presets->addWidget(fan);
  rv->addLayout(presets);
  connect(a4, &QPushButton::clicked, this, [this] { cmdPreset_Click(PaperPreset::A4); });
  connect(a3, &QPushButton::clicked, this, [this] { cmdPreset_Click(PaperPreset::A3); });
  connect(fan, &QPushButton::clicked, this, [this] { cmdPreset_Click(PaperPreset::FanFold); });
  auto* paging = new QGridLayout;
  paging->addWidget(new QLabel("Entries Per Page"), 0, 0);
  // Index 0 ("Auto") stands for scorecardsPerPage 0 and index 1 stands for 1, in both ShowValues
  // and ValuesFromScreen.
  cboPerPage_ = ChoiceList("cboPerPage", {"Auto", "1"});
  paging->addWidget(cboPerPage_, 0, 1);
  paging->addWidget(new QLabel("Automatic Paging otherwise"), 0, 2);
  paging->addWidget(new QLabel("Printer Left Margin in Inches"), 1, 0);
  QStringList margins;
  // ShowValues selects an entry through LeftMarginShown. ValuesFromScreen stores the selected text
  // as it stands.
  for (const auto& m : LeftMarginList()) margins << Q(m);
  cboLeftMargin_ = ChoiceList("cboLeftMargin", margins);
  paging->addWidget(cboLeftMargin_, 1, 1);
  paging->setColumnStretch(3, 1);
  rv->addLayout(paging);
  rv->addStretch();
  tabPrinter_->addTab(reports, "Printer Fonts");

  // Tab 2: the text viewer's font, the HTML fonts and colours.
  auto* html = new QWidget;
  auto* hv = new QVBoxLayout(html);
  auto* fonts = new QGroupBox("Fonts");
  auto* fg = new QGridLayout(fonts);
  auto* cmdNotePad = Button("cmdNotePadFont", "NotePad Font/FontSize");
  auto* cmdRanks = Button("cmdRanksFont", "Ranks Font");
  auto* cmdNormal = Button("cmdNormalFont", "Normal Font");
  auto* cmdRestoreFonts = Button("cmdRestoreFonts", "Restore Fonts");
  txtNotePadFont_ = FontBox("txtNotePadFont");
  txtRanksFont_ = FontBox("txtRanksFont");
  txtNormalFont_ = FontBox("txtNormalFont");
  fg->addWidget(cmdNotePad, 0, 0);
  fg->addWidget(txtNotePadFont_, 0, 1);
  fg->addWidget(cmdRanks, 1, 0);
  fg->addWidget(txtRanksFont_, 1, 1);
  fg->addWidget(cmdNormal, 2, 0);
  fg->addWidget(txtNormalFont_, 2, 1);
  fg->addWidget(cmdRestoreFonts, 3, 0);
  fg->setColumnStretch(1, 1);
  hv->addWidget(fonts);
  // The references point into values_, so the dialog's choice is written there directly. Only the
  // ranks button passes true, so only it reports a failure.
  connect(cmdNotePad, &QPushButton::clicked, this,
          [this] { cmdSingleFont_Click(values_.notePadFont, values_.notePadFontSize, "Courier New", false); });
  connect(cmdRanks, &QPushButton::clicked, this,
          [this] { cmdSingleFont_Click(values_.ranksFont, values_.ranksFontSize, "Arial", true); });
  connect(cmdNormal, &QPushButton::clicked, this,
          [this] { cmdSingleFont_Click(values_.normalFont, values_.normalFontSize, "Arial", false); });
  connect(cmdRestoreFonts, &QPushButton::clicked, this, &frmPrinter::cmdRestoreFonts_Click);

  auto* colours = new QGroupBox("Colours");
  auto* cg = new QGridLayout(colours);
  lblTitle_ = Sample("lblTitle", " Title");
  lblHeader_ = Sample("lblHeader", " Header");
  lblRow_ = Sample("lblRow", " Row");
  lblBackground_ = Sample("lblBackground", " Background");
  lblMoveCard_ = Sample("lblMoveCard", "");
  // Each entry pairs a button and its sample label with a pointer to the PrinterScreenValues field
  // that the button edits.
  struct ColourButton {
    const char *name, *caption;
    QLabel* sample;
    std::string PrinterScreenValues::*value;
  } colourButtons[] = {
      {"cmdHTMTable", "HTM Table Title", lblTitle_, &PrinterScreenValues::htmTable},
      {"cmdHTMCol", "HTM Table Header", lblHeader_, &PrinterScreenValues::htmCol},
      {"cmdHTMRow", "HTM Table Row", lblRow_, &PrinterScreenValues::htmRow},
      {"cmdHTMBgd", "HTM Background", lblBackground_, &PrinterScreenValues::htmBgd},
      {"cmdMoveCardColor", "Set Movement Card Background", lblMoveCard_, &PrinterScreenValues::moveCardColor},
  };
  int cr = 0;
  for (const auto& c : colourButtons) {
    auto* b = Button(c.name, c.caption);
    cg->addWidget(b, cr, 0);
    cg->addWidget(c.sample, cr, 1);
    auto member = c.value;
    // values_.*member is resolved at click time, so it still refers to the right field after
    // ShowValues has replaced values_.
    connect(b, &QPushButton::clicked, this, [this, member] { cmdColour_Click(values_.*member); });
    ++cr;
  }
  auto* cmdRestoreColours = Button("cmdRestoreColors", "Restore HTM Colors");
  cg->addWidget(cmdRestoreColours, cr, 0);
  cg->setColumnStretch(2, 1);
  connect(cmdRestoreColours, &QPushButton::clicked, this, &frmPrinter::cmdRestoreColours_Click);
  hv->addWidget(colours);
  hv->addStretch();
  tabPrinter_->addTab(html, "Web Page and NotePad");

  // Tab 3: the scrolling page.
  auto* scroll = new QWidget;
  auto* sv = new QVBoxLayout(scroll);
  auto* sg = new QGridLayout;
  cboScrollLines_ = ScrollCombo("ScrollLines");
  cboScrollSpeed_ = ScrollCombo("ScrollSpeed");
  cboScrollWaitS_ = ScrollCombo("ScrollWaitS");
  cboScrollTimeS_ = ScrollCombo("ScrollTimeS");
  sg->addWidget(new QLabel("Lines Per Second"), 0, 0);
  sg->addWidget(cboScrollLines_, 0, 1);
  sg->addWidget(new QLabel("Speed"), 1, 0);
  sg->addWidget(cboScrollSpeed_, 1, 1);
  sg->addWidget(new QLabel("Delay before Scroll (re)starts (secs)"), 2, 0);
  sg->addWidget(cboScrollWaitS_, 2, 1);
  sg->addWidget(new QLabel("Minimum Scrolling Time (secs)"), 3, 0);
  sg->addWidget(cboScrollTimeS_, 3, 1);
  sg->setColumnStretch(2, 1);
  sv->addLayout(sg);
  auto* cmdRestoreScroll = Button("cmdRestoreScroll", "Restore Scroll defaults");
  sv->addWidget(cmdRestoreScroll, 0, Qt::AlignLeft);
  sv->addStretch();
  connect(cmdRestoreScroll, &QPushButton::clicked, this, &frmPrinter::cmdRestoreScroll_Click);
  tabPrinter_->addTab(scroll, "Scrolling");

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  auto* cmdReturn = Button("cmdReturn", "Return to Display Reports");
  // Enter presses this button, so Enter also stores the settings and closes.
  cmdReturn->setDefault(true);
  bottom->addWidget(cmdReturn);
  outer->addLayout(bottom);
  connect(cmdReturn, &QPushButton::clicked, this, &frmPrinter::cmdReturn_Click);
  // activated fires only on a user's choice, not on the setCurrentIndex in Form_Load, so loading
  // the list never reselects the printer.
  connect(cboPrinter_, &QComboBox::activated, this, &frmPrinter::cboPrinter_Click);

  // Runs last, after every control it fills has been made.
  Form_Load();
}

void frmPrinter::Form_Load() {
  setWindowTitle(Q(EventTitle()));
  tabPrinter_->setCurrentIndex(0);
  // Each control falls back to its own default when its value cannot be read, so nothing here
  // deletes what is stored.
  ShowValues(LoadPrinterScreen());
  // Only the position restore and the printer listing run inside Guarded. ShowValues has already
  // run outside it.
  Guarded("Form_Load", kForm, Where::Form, [this] {
    RestoreFormPosition(this);
    const std::string current = printing().CurrentPrinter();
    for (const auto& name : printing().Printers()) cboPrinter_->addItem(Q(name));
    // MatchFixedString compares without case. A current printer missing from the list leaves no
    // entry selected.
    cboPrinter_->setCurrentIndex(cboPrinter_->findText(Q(current), Qt::MatchFixedString));
  });
  // Width at least 760 pixels; the height comes from the size hint.
  resize(sizeHint().expandedTo(QSize(760, 0)));
}

// The box's text holds the family name that ValuesFromScreen stores. For example, size 20 is drawn
// at 14 while the spin box keeps 20.
void frmPrinter::ShowKindFont(KindRow& row, const QString& family, int size) {
  row.name->setText(family);
  // The box shows the font itself; very large sizes are shown no larger than the box can hold.
  QFont f(family);
  f.setPointSize(std::min(size, 14));
  row.name->setFont(f);
}

// Repaints the five colour samples from their colour strings and rewrites the three HTML font
// boxes from values_.
void frmPrinter::ShowSamples() {
  auto paint = [](QLabel* l, const std::string& colour) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(Q(colour)));
    l->setPalette(p);
  };
  paint(lblTitle_, values_.htmTable);
  paint(lblHeader_, values_.htmCol);
  paint(lblRow_, values_.htmRow);
  paint(lblBackground_, values_.htmBgd);
  paint(lblMoveCard_, values_.moveCardColor);
  txtNotePadFont_->setText(FontText(values_.notePadFont, values_.notePadFontSize));
  txtRanksFont_->setText(FontText(values_.ranksFont, values_.ranksFontSize));
  txtNormalFont_->setText(FontText(values_.normalFont, values_.normalFontSize));
}

// Copies all of v, including the dialog-set fonts and colours. The loop stops at the shorter list,
// so surplus entries are ignored and rows without a value keep what they showed.
void frmPrinter::ShowValues(const PrinterScreenValues& v) {
  values_ = v;
  for (std::size_t i = 0; i < kinds_.size() && i < v.kinds.size(); ++i) {
    // setValue emits valueChanged, which redraws the row with its old family. The ShowKindFont
    // call that follows then puts in the new family.
    kinds_[i].size->setValue(v.kinds[i].size);
    ShowKindFont(kinds_[i], Q(v.kinds[i].font), v.kinds[i].size);
    // Orientation 1 selects Landscape; any other value selects Portrait.
    kinds_[i].orientation->setCurrentIndex(v.kinds[i].orientation == 1 ? 1 : 0);
  }
  cboPerPage_->setCurrentIndex(v.scorecardsPerPage == 1 ? 1 : 0);
  cboLeftMargin_->setCurrentIndex(cboLeftMargin_->findText(Q(LeftMarginShown(v.leftMargin))));
  ShowNumber(cboScrollLines_, v.scrollLines);
  ShowNumber(cboScrollSpeed_, v.scrollSpeed);
  ShowNumber(cboScrollWaitS_, v.scrollWaitS);
  ShowNumber(cboScrollTimeS_, v.scrollTimeS);
  ShowSamples();
}

// Starts from values_ so the fonts and colours set through dialogs carry over. The kinds list is
// then rebuilt from every row, in order.
PrinterScreenValues frmPrinter::ValuesFromScreen() const {
  PrinterScreenValues v = values_;
  v.kinds.clear();
  for (const auto& row : kinds_)
    v.kinds.push_back({S(row.name->text()), row.size->value(), row.orientation->currentIndex() == 1 ? 1 : 0});
  v.scorecardsPerPage = cboPerPage_->currentIndex() == 1 ? 1 : 0;
  v.leftMargin = S(cboLeftMargin_->currentText());
  v.scrollLines = cboScrollLines_->currentText().toInt();
  v.scrollSpeed = cboScrollSpeed_->currentText().toInt();
  v.scrollWaitS = cboScrollWaitS_->currentText().toInt();
  v.scrollTimeS = cboScrollTimeS_->currentText().toInt();
  return v;
}

// The printer is switched as soon as it is chosen, not when the dialog returns.
void frmPrinter::cboPrinter_Click() { printing().SelectPrinter(S(cboPrinter_->currentText())); }

// A size outside kMinPrinterFontSize..kMaxPrinterFontSize is refused with a message and counts the
// same as a cancel.
std::optional<QFont> frmPrinter::AskFont(const QFont& initial) {
  auto f = chooseFont(initial);
  if (!f) return std::nullopt;
  if (!PrinterFontSizeAllowed(f->pointSize())) {
    MsgBox("Font sizes from " + std::to_string(kMinPrinterFontSize) + " to " + std::to_string(kMaxPrinterFontSize) +
               " only",
           Buttons::OK, Icon::Information);
    return std::nullopt;
  }
  return f;
}

// The dialog opens on the row's current family and size. After an accepted choice, the spin box is
// set first and ShowKindFont then applies the new family.
void frmPrinter::cmdKindFont_Click(std::size_t kind) {
  KindRow& row = kinds_[kind];
  QFont initial(row.name->text());
  initial.setPointSize(row.size->value());
  auto f = AskFont(initial);
  if (!f) return;
  row.size->setValue(f->pointSize());
  ShowKindFont(row, f->family(), f->pointSize());
}

// The preset is applied to a copy read from the screen, so unsaved edits on other controls survive
// ShowValues.
void frmPrinter::cmdPreset_Click(PaperPreset preset) {
  PrinterScreenValues v = ValuesFromScreen();
  ApplyPaperPreset(v, preset);
  ShowValues(v);
}

// A cancel or a refused size leaves family and size unchanged. An exception resets them to
// fallbackFamily at 10 points.
void frmPrinter::cmdSingleFont_Click(std::string& family, int& size, const char* fallbackFamily, bool reportFailure) {
  QFont initial(Q(family));
  initial.setPointSize(size);
  try {
    if (auto f = AskFont(initial)) {
      family = S(f->family());
      size = f->pointSize();
    }
  } catch (const std::exception& e) {
    // A failed choice puts back the font's fallback; only the ranks font says why.
    if (reportFailure) ReportError(e, "cmdRanksFont_Click", kForm, Where::Form);
    family = fallbackFamily;
    size = 10;
  }
  ShowSamples();
}

// Changes only the HTML and text-viewer fonts in values_; the report rows are left alone.
void frmPrinter::cmdRestoreFonts_Click() {
  if (MsgBox("Restore the default Font values?", Buttons::YesNo, Icon::Question) != Answer::Yes) return;
  RestoreHtmlFonts(values_);
  ShowSamples();
}

// The string changes only when a colour is accepted, and it is built from the chosen red, green
// and blue.
void frmPrinter::cmdColour_Click(std::string& colour) {
  auto c = chooseColour(QColor(Q(colour)));
  if (!c) return;
  colour = LongToRGB(c->red(), c->green(), c->blue());
  ShowSamples();
}

void frmPrinter::cmdRestoreColours_Click() {
  if (MsgBox("Restore the default HTM Color values?", Buttons::YesNo, Icon::Question) != Answer::Yes) return;
  RestoreHtmlColours(values_);
  ShowSamples();
}

// Same round trip as the presets, so other unsaved edits on the screen are kept.
void frmPrinter::cmdRestoreScroll_Click() {
  PrinterScreenValues v = ValuesFromScreen();
  RestoreScrollDefaults(v);
  ShowValues(v);
}

// Stores the merged screen values together with the window position.
void frmPrinter::cmdReturn_Click() {
  Guarded("cmdReturn_Click", kForm, Where::Form, [this] {
    StorePrinterScreen(ValuesFromScreen());
    StoreFormPosition(this);
  });
  accept();
}

// cmdReturn_Click calls accept(), so leaving by Escape also ends with the Accepted result.
void frmPrinter::reject() {
  // Escape and the close box leave as "Return to Display Reports" does: there is no way out
  // without storing.
  cmdReturn_Click();
}

}  // namespace marvolt
