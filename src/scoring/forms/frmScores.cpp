/*
 * The score-entry screen: the director picks a session, a section and a board, sees that board's
 * traveller in a grid, and types results into one entry cell under it. The opening runs as a
 * chain: Form_Load restores the stored options and calls FillSessions, which calls
 * cboSession_Click, FillSections, cboSection_Click, FillBoards, ChooseBoard and finally
 * UpdateBoard. Every step of that chain fills a list with its signals blocked and then calls the
 * next step itself, so each runs once. The screen's state is section_ (the section's event
 * record), board_, line_ (1-based position in the grid) and rows_ (the stored row shown on each
 * grid line); every method that touches a traveller goes through rows_. Keys in the entry cell go
 * to ScoreKeyPress, and a finished entry goes to EnterScoreInEvent, whose outcome decides which
 * line or board comes next.
 */
#include "scoring/forms/frmScores.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "platform/qt/FormPosition.h"
#include "platform/text.h"
#include "reports/forms/frmFlex.h"
#include "reports/modFlex.h"
#include "scoring/forms/frmSplitScores.h"
#include "scoring/modContracts.h"
#include "scoring/modMatchPoints.h"
#include "setup/modNames.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

// The dialog's object name, and also the form name given to every Guarded call on this screen.
constexpr const char* kForm = "frmScores";

// The grid's columns; the player columns come first, in seat order.
enum Column { kN, kS, kE, kW, kContract, kDeclarer, kLead, kNSPlus, kNSMinus, kNSResult, kEWResult, kColumns };

// A refused entry beeps as its message appears, not after the message is dismissed: the rules
// show the message themselves, so the screen listens in on the dialogs while an entry is made.
class BeepBeforeWarnings : public Dialogs {
 public:
  // Installs itself as the dialogs object for as long as it lives and keeps the one it replaced.
  // EnterCell holds one only around the store, so only that entry's warnings beep.
  BeepBeforeWarnings() : inner_(dialogs()) { SetDialogs(this); }
  // Puts the previous dialogs back, so later messages on the screen no longer beep.
  ~BeepBeforeWarnings() override { SetDialogs(&inner_); }
  // Copying is forbidden so that exactly one object restores the previous dialogs.
  BeepBeforeWarnings(const BeepBeforeWarnings&) = delete;
  BeepBeforeWarnings& operator=(const BeepBeforeWarnings&) = delete;

  // Only warning boxes beep, and the beep comes before the box is shown; the box and its answer
  // are then passed on unchanged.
  Answer Message(const MessageBoxSpec& box) override {
    if (box.icon == Icon::Warning) QApplication::beep();
    return inner_.Message(box);
  }
  // The other dialogs are passed on untouched; only message boxes are listened in on.
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
    return inner_.Input(prompt, title, defaultText);
  }
  std::optional<std::filesystem::path> OpenFile(const FileDialogSpec& request) override {
    return inner_.OpenFile(request);
  }
  std::optional<std::filesystem::path> SaveFile(const FileDialogSpec& request) override {
    return inner_.SaveFile(request);
  }
  std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                    const std::filesystem::path& initialDir) override {
    return inner_.ChooseFolder(title, initialDir);
  }

 private:
  // The dialogs in place before this object was made; it is held by reference, so it must outlive
  // this object.
  Dialogs& inner_;
};

// The notation of the entry cell, as "Score Entry Help" lists it.
struct HelpLine {
  // Null marks a heading row that MakeHelp prints in bold across both columns.
  const char* typed;
  // The explanation shown beside the typed text, or the heading's text when typed is null.
  const char* meaning;
};
// The rows appear in this order; the null entry divides the single-key commands from the contract
// notation that follows it.
const HelpLine kHelpLines[] = {
    {"0", "Pass"},
    {"D", "Delete"},
    {"Enter,R,.", "Repeat - (Enter only repeats if blank score)"},
    {"N or *", "Next Board in nonSwiss, Next Table in Swiss"},
    {"P or /", "Previous Board in nonSwiss, Next Table in Swiss"},
    {"A", "ArrowSwitches"},
    {"W", "Weighted Score (specified in Weighted Score Table)"},
    {"S", "Show Weighted Score (in Weighted Score Table)"},
    {"F", "Fouled Board (Pairs Only)"},
    {"420 or 420+", "Bridge Result of 420 to NS"},
    {"-100 or 100-", "Bridge result of 100 to EW"},
    {"50/50", "Av to Both Sides"},
    {"60/40", "Av+ to NS, Av- to EW"},
    {nullptr, "<Level><Denomination><Result><Declarer><Optional Lead>  Spaces/Case ignored"},
    {"1N+1W6H", "1N by W, making 8 Tricks, 6H led"},
    {"4H=S AC", "4H by S, making 10 Tricks, AC led"},
    {"3Nx-2N", "3N Doubled by N, making 7 Tricks"},
    {"2S10E", "2S by E, making 10 Tricks"},
    {"6Dxx13W", "6D Redoubled by W, making 13 Tricks"},
    {"3NT**-2E", "3N Redoubled by E, making 7 Tricks"},
    {"1N2N (US Style)", "1N by N, making 8 Tricks"},
    {"4H4SS3 (US Style)", "4H by S, making 10 Tricks, on S3 lead"},
    {"6Dx-2N (US Style)", "6Dx by N, making 10 Tricks"},
};

// Builds the help window as a child of parent. cmdHelp_Click makes it only once and then shows the
// same window again each time.
QDialog* MakeHelp(QWidget* parent) {
  auto* help = new QDialog(parent);
  help->setObjectName("frmScoreHelp");
  help->setWindowTitle("Score Entry Help");
  auto* table = new QTableWidget(0, 2, help);
  table->setObjectName("msgHelp");
  table->horizontalHeader()->setVisible(false);
  table->verticalHeader()->setVisible(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setShowGrid(false);
  for (const HelpLine& h : kHelpLines) {
    int row = table->rowCount();
    table->insertRow(row);
    // A heading: one bold cell spanning both columns, with no second item.
    if (!h.typed) {
      // The leading space keeps the text off the cell's edge, as in the ordinary rows.
      auto* heading = new QTableWidgetItem(QString(" ") + h.meaning);
      QFont bold = heading->font();
      bold.setBold(true);
      heading->setFont(bold);
      table->setItem(row, 0, heading);
      table->setSpan(row, 0, 1, 2);
      continue;
    }
    auto* typed = new QTableWidgetItem(QString(" ") + h.typed);
    QFont bold = typed->font();
    bold.setBold(true);
    typed->setFont(bold);
    table->setItem(row, 0, typed);
    table->setItem(row, 1, new QTableWidgetItem(QString(" ") + h.meaning));
  }
  // Columns and rows are fitted to their texts before the window is sized from them; the last
  // column then takes up any width left over.
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, help);
  QObject::connect(close, &QDialogButtonBox::rejected, help, &QDialog::reject);
  auto* layout = new QVBoxLayout(help);
  layout->addWidget(table);
  layout->addWidget(close);
  // The window is as large as the table's columns and rows, plus room for the frame and the Close
  // button.
  help->resize(table->horizontalHeader()->length() + 60, table->verticalHeader()->length() + 80);
  return help;
}

// The list of the section's players from which a click on a player's cell chooses.
int PickPlayer(QWidget* parent, const std::vector<std::string>& names, int current) {
  // A modal list of the section's players. It returns the chosen player's number, or 0 when the
  // list is cancelled or has nothing chosen; OverwritePlayer then changes nothing.
  QDialog pick(parent);
  pick.setObjectName("frmPickPlayer");
  pick.setWindowTitle("Players");
  auto* list = new QListWidget(&pick);
  list->setObjectName("lstPlayers");
  // names[0] is never a player (cboSection_Click leaves it empty), so the list starts at 1.
  for (std::size_t p = 1; p < names.size(); ++p) {
    // The number is right-aligned in three places, so names line up up to player 999; the number
    // itself is kept in UserRole.
    auto* item = new QListWidgetItem(QString("%1   %2").arg(p, 3).arg(Q(names[p])), list);
    item->setData(Qt::UserRole, static_cast<int>(p));
    if (static_cast<int>(p) == current) list->setCurrentItem(item);
  }
  // When the current player is not listed (0 for an empty seat), the first player is preselected
  // so that OK always returns someone.
  if (!list->currentItem() && list->count() > 0) list->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &pick);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &pick, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &pick, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &pick, &QDialog::accept);
  auto* layout = new QVBoxLayout(&pick);
  layout->addWidget(list);
  layout->addWidget(buttons);
  pick.resize(300, 420);
  list->setFocus();
  if (pick.exec() != QDialog::Accepted || !list->currentItem()) return 0;
  return list->currentItem()->data(Qt::UserRole).toInt();
}

}  // namespace

// Builds the whole layout, wires the signals and calls Form_Load at the end, so the screen opens
// filled in.
frmScores::frmScores(QWidget* parent) : QDialog(parent) {
  setObjectName(kForm);
  setSizeGripEnabled(true);

  // Top: where the results go, and what the board is worth.
  cboSession_ = new QComboBox(this);
  cboSession_->setObjectName("cboSession");
  cboSession_->setMinimumWidth(60);
  cboSection_ = new QComboBox(this);
  cboSection_->setObjectName("cboSection");
  cboSection_->setMinimumWidth(140);
  auto* sessionLabel = new QLabel("Sess&ion", this);
  sessionLabel->setBuddy(cboSession_);
  auto* sectionLabel = new QLabel("S&ection", this);
  sectionLabel->setBuddy(cboSection_);

  // Row 0 holds the headings and row 1 the values of the current board. The third column's heading
  // and value change with every board, and UpdateBoard hides that column when there is nothing to
  // show in it.
  msgInfo_ = new QTableWidget(2, 3, this);
  msgInfo_->setObjectName("msgInfo");
  msgInfo_->horizontalHeader()->setVisible(false);
  msgInfo_->verticalHeader()->setVisible(false);
  msgInfo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  msgInfo_->setSelectionMode(QAbstractItemView::NoSelection);
  msgInfo_->setFocusPolicy(Qt::NoFocus);
  msgInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  msgInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  msgInfo_->setColumnWidth(0, 70);
  msgInfo_->setColumnWidth(1, 100);
  msgInfo_->setColumnWidth(2, 150);
  for (int r = 0; r < 2; ++r) {
    msgInfo_->setRowHeight(r, 26);
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      if (r == 0) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      msgInfo_->setItem(r, c, item);
    }
  }
  msgInfo_->item(0, 0)->setText("Board");
  msgInfo_->item(0, 1)->setText("Vul");
  // The size is fixed to the three column widths (70 + 100 + 150 = 320) by two 26-pixel rows (52),
  // plus the frame on both sides, so no scroll bar is ever needed.
  msgInfo_->setFixedSize(70 + 100 + 150 + 2 * msgInfo_->frameWidth(), 52 + 2 * msgInfo_->frameWidth());

  auto* top = new QHBoxLayout;
  top->addWidget(sessionLabel);
  top->addWidget(cboSession_);
  top->addSpacing(12);
  top->addWidget(sectionLabel);
  top->addWidget(cboSection_);
  top->addStretch(1);
  top->addWidget(msgInfo_);

  // Left: the boards with how many lines each still lacks.
  lstBoards_ = new QTreeWidget(this);
  lstBoards_->setObjectName("lstBoards");
  lstBoards_->setRootIsDecorated(false);
  lstBoards_->setUniformRowHeights(true);
  lstBoards_->setHeaderLabels({"Board Number", "Missing Scores"});
  lstBoards_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  lstBoards_->header()->setDefaultAlignment(Qt::AlignCenter);
  // Both columns whole beside the scroll bar that a long set of boards brings, so the list never
  // needs scrolling sideways.
  lstBoards_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The width is both header sections plus a vertical scroll bar and the frame, so both columns
  // stay whole even when many boards bring a scroll bar.
  lstBoards_->setFixedWidth(lstBoards_->header()->sectionSizeHint(0) + lstBoards_->header()->sectionSizeHint(1) +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * lstBoards_->frameWidth());
  auto* boardsLabel = new QLabel("&Boards", this);
  boardsLabel->setBuddy(lstBoards_);
  auto* left = new QVBoxLayout;
  left->addWidget(boardsLabel);
  left->addWidget(lstBoards_, 1);

  // Middle: the traveller, and the entry cell under it.
  msgTraveller_ = new QTableWidget(0, kColumns, this);
  msgTraveller_->setObjectName("msgTraveller");
  msgTraveller_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  msgTraveller_->setSelectionBehavior(QAbstractItemView::SelectRows);
  msgTraveller_->setSelectionMode(QAbstractItemView::SingleSelection);
  msgTraveller_->verticalHeader()->setDefaultSectionSize(24);
  msgTraveller_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  msgTraveller_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  msgTraveller_->horizontalHeader()->setHighlightSections(false);
  msgTraveller_->verticalHeader()->setHighlightSections(false);
  // These widths add up to 612 pixels, a sum that the traveller's minimum size below depends on.
  const int widths[kColumns] = {44, 44, 44, 44, 88, 34, 50, 60, 60, 72, 72};
  for (int c = 0; c < kColumns; ++c) msgTraveller_->setColumnWidth(c, widths[c]);
  // Room the window gives beyond the columns goes to the contracts, the longest texts.
  msgTraveller_->horizontalHeader()->setSectionResizeMode(kContract, QHeaderView::Stretch);
  // The line being entered stays plainly marked while the focus is in the entry cell.
  QPalette travellerPalette = msgTraveller_->palette();
  // The inactive selection is given the active colours, because focus mostly sits in txtScore_
  // while the grid's line is being edited.
  travellerPalette.setColor(QPalette::Inactive, QPalette::Highlight,
                            travellerPalette.color(QPalette::Active, QPalette::Highlight));
  travellerPalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                            travellerPalette.color(QPalette::Active, QPalette::HighlightedText));
  msgTraveller_->setPalette(travellerPalette);
  // Key presses in the grid come to eventFilter, where Enter and Space get their meaning.
  msgTraveller_->installEventFilter(this);
  // Tab leaves the grid for the next control, so it comes round to the entry cell.
  msgTraveller_->setTabKeyNavigation(false);
  // At its smallest the traveller still shows every line of a 13-table board, and every column
  // beside line numbers of two digits and a scroll bar for longer boards.
  constexpr int kLinesAlwaysShown = 13;
  QHeaderView* lineNumbers = msgTraveller_->verticalHeader();
  // The line-number header is at least as wide as "888", so the minimum width below holds for line
  // numbers of up to three digits.
  lineNumbers->setMinimumWidth(lineNumbers->fontMetrics().horizontalAdvance("888"));
  int columnsWidth = 0;
  for (int c = 0; c < kColumns; ++c) columnsWidth += widths[c];
  const int frame = 2 * msgTraveller_->frameWidth();
  // Worked out: the header, plus 612 for the columns, plus a scroll bar and the frame across; the
  // column header, plus 13 × 24 = 312 for the lines, plus the frame down.
  msgTraveller_->setMinimumSize(
      lineNumbers->minimumWidth() + columnsWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + frame,
      msgTraveller_->horizontalHeader()->sizeHint().height() + kLinesAlwaysShown * 24 + frame);

  lblLine_ = new QLabel(this);
  lblLine_->setObjectName("lblLine");
  lblLine_->setTextFormat(Qt::PlainText);
  txtScore_ = new QLineEdit(this);
  txtScore_->setObjectName("txtScore");
  // An entry is at most 20 characters; the longest notation in the help list fits well within
  // that.
  txtScore_->setMaxLength(20);
  txtScore_->setMinimumWidth(220);
  QFont entryFont = txtScore_->font();
  entryFont.setPointSizeF(entryFont.pointSizeF() * 1.3);
  entryFont.setBold(true);
  txtScore_->setFont(entryFont);
  txtScore_->installEventFilter(this);
  auto* scoreLabel = new QLabel("Sc&ore", this);
  scoreLabel->setBuddy(txtScore_);
  auto* entry = new QHBoxLayout;
  entry->addWidget(scoreLabel);
  entry->addWidget(txtScore_);
  entry->addStretch(1);
  auto* middle = new QVBoxLayout;
  middle->addWidget(msgTraveller_, 1);
  middle->addWidget(lblLine_);
  middle->addLayout(entry);

  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addLayout(middle, 1);

  // Bottom: options, the weighted-scores box and the commands.
  auto check = [this](const char* name, const char* caption) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    // A click on an option leaves the typing where it was.
    c->setFocusPolicy(Qt::TabFocus);
    return c;
  };
  chkAutoBoard_ = check("chkAutoBoard", "Auto Next Board");
  chkPrompt_ = check("chkPrompt", "+ Prompt ");
  chkNoTrailZeros_ = check("chkNoTrailZeros", "Omit Last Zero");
  chkOmitVulCheck_ = check("chkOmitVulCheck", "Omit Vulny Check");
  chkNSOrder_ = check("chkNSOrder", "NS Pair Order");
  chkUStyle_ = check("chkUStyle", "US Style");
  auto* optionsBox = new QGroupBox("Options", this);
  auto* options = new QGridLayout(optionsBox);
  options->addWidget(chkAutoBoard_, 0, 0);
  options->addWidget(chkPrompt_, 0, 1);
  options->addWidget(chkNoTrailZeros_, 1, 0);
  options->addWidget(chkOmitVulCheck_, 1, 1);
  options->addWidget(chkNSOrder_, 2, 0);
  options->addWidget(chkUStyle_, 2, 1);
  options->setRowStretch(3, 1);

  fraSplitScores_ = new frmSplitScores(this);

  auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // With autoDefault off, no button becomes the dialog's default, so Enter in the entry cell is
    // never taken as a button press.
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    return b;
  };
  cmdClearScores_ = button("cmdClearScores", "Clear Scores");
  cmdPrintBoard_ = button("cmdPrintBoard", "Print Board");
  cmdHelp_ = button("cmdHelp", "Score Entry Help");
  cmdReturn_ = button("cmdReturn", "Return to Events Menu");
  auto* commands = new QVBoxLayout;
  commands->addWidget(cmdClearScores_);
  commands->addWidget(cmdPrintBoard_);
  commands->addWidget(cmdHelp_);
  commands->addStretch(1);
  commands->addWidget(cmdReturn_);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(optionsBox);
  bottom->addWidget(fraSplitScores_);
  bottom->addStretch(1);
  bottom->addLayout(commands);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(body, 1);
  layout->addLayout(bottom);

  // Tab goes from the entry cell through the weighted-scores box, the options and the commands,
  // then to the lists and the traveller, and round to the entry cell again.
  std::vector<QWidget*> order = {txtScore_};
  for (QWidget* w : fraSplitScores_->Controls()) order.push_back(w);
  for (QWidget* w : std::initializer_list<QWidget*>{chkAutoBoard_, chkPrompt_, chkNoTrailZeros_, chkOmitVulCheck_,
                                                    chkNSOrder_, chkUStyle_, cmdClearScores_, cmdPrintBoard_, cmdHelp_,
                                                    cmdReturn_, cboSession_, cboSection_, lstBoards_, msgTraveller_})
    order.push_back(w);
  // Chains each widget to the next, starting from txtScore_ and ending at msgTraveller_, so Tab
  // from the grid comes round to the entry cell.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

  // Alt+W jumps into the weighted-scores box; the box's Done signal sends the focus back to the
  // entry cell.
  auto* toBox = new QShortcut(QKeySequence("Alt+W"), this);
  connect(toBox, &QShortcut::activated, this, [this] { fraSplitScores_->FirstControl()->setFocus(); });
  connect(fraSplitScores_, &frmSplitScores::Done, this, [this] { txtScore_->setFocus(); });
  // These handlers only run for choices the user makes; the Fill methods change the combos with
  // signals blocked and call the click handlers themselves.
  connect(cboSession_, &QComboBox::currentIndexChanged, this, [this] { cboSession_Click(); });
  connect(cboSection_, &QComboBox::currentIndexChanged, this, [this] { cboSection_Click(); });
  // ChooseBoard sets the current item with this list's signals blocked, so choosing a board does
  // not call itself again.
  connect(lstBoards_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) ChooseBoard(item->data(0, Qt::UserRole).toInt());
  });
  connect(lstBoards_, &QTreeWidget::itemActivated, this, [this] { txtScore_->setFocus(); });
  // A board picked with the mouse is a board to type scores for; the arrow keys still browse
  // the list without leaving it.
  connect(lstBoards_, &QTreeWidget::itemClicked, this, [this] { txtScore_->setFocus(); });
  connect(msgTraveller_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    msgTraveller_Click(row, column);
  });
  // SetCurrentLine blocks the grid's signals while it selects, so this fires only for moves the
  // user makes. The check against line_ skips moves to the line already current.
  connect(msgTraveller_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0 && row + 1 != line_) SetCurrentLine(row + 1);
  });
  // Before the lines are reordered, keeps the stored row of the current line, then finds where
  // that row lands in the new order. Form_Load sets this box with signals blocked, so this does
  // not run before a board is loaded.
  connect(chkNSOrder_, &QCheckBox::toggled, this, [this] {
    int row = line_ >= 1 && line_ <= static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(line_ - 1)] : 0;
    UpdateBoard();
    if (row) SetCurrentLine(ShownLineOfRow(row));
  });
  connect(cmdClearScores_, &QPushButton::clicked, this, [this] { cmdClearScores_Click(); });
  connect(cmdPrintBoard_, &QPushButton::clicked, this, [this] { cmdPrintBoard_Click(); });
  connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  connect(cmdReturn_, &QPushButton::clicked, this, [this] { close(); });

  resize(930, 690);
  Form_Load();
}

// Everything that can fail runs inside Guarded; the focus goes to the entry cell in any case.
void frmScores::Form_Load() {
  Guarded("Form_Load", kForm, Where::Form, [&] {
    RestoreFormPosition(this);
    const std::string title = EventTitle();
    setWindowTitle(title.empty() ? QString("Enter Scores") : Q(title));
    ScoreScreenOptions o = ReadScoreScreenOptions();
    chkAutoBoard_->setChecked(o.AutoBoard);
    chkPrompt_->setChecked(o.Prompt);
    chkNoTrailZeros_->setChecked(o.NoTrailZeros);
    chkOmitVulCheck_->setChecked(o.OmitVulCheck);
    {
      const QSignalBlocker block(chkNSOrder_);
      chkNSOrder_->setChecked(o.NSOrder);
    }
    chkUStyle_->setChecked(o.UStyle);
    fraSplitScores_->ClearBox();
    std::pair<std::string, std::string> headings =
        ResultHeadings(CurrentEvent() > 0 ? ScoringOptionsOf(Events(CurrentEvent())).Scoring : kPairs);
    msgTraveller_->setHorizontalHeaderLabels(
        {"N", "S", "E", "W", "Contract", "D", "Lead", "NS+", "NS-", Q(headings.first), Q(headings.second)});
    FillSessions();
  });
  txtScore_->setFocus();
}

// Does nothing when no event is current. Otherwise it fills the session combo and, with its
// signals blocked, picks the session last stored; when that session is not listed, the first one
// is picked.
void frmScores::FillSessions() {
  const int n = CurrentEvent();
  if (n < 1) return;
  const EventRecord& e = Events(n);
  ScoreScreenChoice remembered = ReadScoreScreenChoice();
  {
    const QSignalBlocker block(cboSession_);
    cboSession_->clear();
    // A multisession event lists sessions 1..SessionCount; any other event lists only its own
    // SessionNo. Each item keeps its number as data.
    if (e.EventKind == kKindMultiSession)
      for (int s = 1; s <= e.SessionCount; ++s) cboSession_->addItem(QString::number(s), s);
    else
      cboSession_->addItem(QString::number(e.SessionNo), static_cast<int>(e.SessionNo));
    int i = cboSession_->findData(remembered.Session);
    cboSession_->setCurrentIndex(i >= 0 ? i : 0);
  }
  // Signals were blocked while the combo was filled, so the next step of the chain is called here
  // directly.
  cboSession_Click();
}

// Only a multisession event switches its current session before the sections are listed.
void frmScores::cboSession_Click() {
  Guarded("cboSession_Click", kForm, Where::Form, [&] {
    const int n = CurrentEvent();
    if (n < 1) return;
    if (Events(n).EventKind == kKindMultiSession) SetSession(cboSession_->currentData().toInt());
    FillSections();
  });
}

// sectionEvents_ keeps the event record number of each combo item, in the same order. A session
// with no section records falls back to the event itself, so the list is never empty.
void frmScores::FillSections() {
  const int n = CurrentEvent();
  sectionEvents_.clear();
  for (const SectionRef& s : SessionSections(n, cboSession_->currentData().toInt()))
    sectionEvents_.push_back(s.EventNo);
  if (sectionEvents_.empty()) sectionEvents_.push_back(n);
  std::string remembered = ReadScoreScreenChoice().Section;
  int chosen = 0;
  {
    const QSignalBlocker block(cboSection_);
    cboSection_->clear();
    for (std::size_t i = 0; i < sectionEvents_.size(); ++i) {
      std::string name = TrimSpaces(Events(sectionEvents_[i]).SectionName);
      // The stored section name is compared after trimming, as StoreOnLeaving saves it; when no
      // name matches, the first section is chosen.
      if (!remembered.empty() && name == remembered) chosen = static_cast<int>(i);
      cboSection_->addItem(Q(SectionCaption(sectionEvents_[i])));
    }
    cboSection_->setCurrentIndex(chosen);
  }
  cboSection_Click();
}

// The index check also covers -1, which an empty combo gives.
void frmScores::cboSection_Click() {
  Guarded("cboSection_Click", kForm, Where::Form, [&] {
    int index = cboSection_->currentIndex();
    if (index < 0 || index >= static_cast<int>(sectionEvents_.size())) return;
    section_ = sectionEvents_[static_cast<std::size_t>(index)];
    const EventRecord& r = Events(section_);
    // One entry per player, plus index 0 that is never used. PlayerCount is clamped to
    // 0..kMaxPlayers, so a bad count cannot make the vector too big or negative in size.
    names_.assign(static_cast<std::size_t>(std::clamp<int>(r.PlayerCount, 0, kMaxPlayers) + 1), std::string());
    for (std::size_t p = 1; p < names_.size(); ++p)
      Guarded("DecodeNumber", kForm, Where::Form, [&] { names_[p] = DecodeNumber(r.PlayerNames[p]); });
    FillBoards();
  });
}

// Lists the section's boards, clamped to 1..kMaxBoards, each with the text its MissingScoresText
// gives, and chooses a board.
void frmScores::FillBoards() {
  const EventRecord& r = Events(section_);
  const int first = std::max<int>(r.FirstBoard, 1), last = std::min<int>(r.LastBoard, kMaxBoards);
  // The board chosen before stays chosen when this section plays it too.
  const int keep = board_ >= first && board_ <= last ? board_ : first;
  {
    const QSignalBlocker block(lstBoards_);
    lstBoards_->clear();
    for (int b = first; b <= last; ++b) {
      auto* item = new QTreeWidgetItem(lstBoards_, {Q(BoardNumberText(b)), Q(MissingScoresText(r, b))});
      item->setData(0, Qt::UserRole, b);
      item->setTextAlignment(0, Qt::AlignCenter);
      item->setTextAlignment(1, Qt::AlignCenter);
    }
  }
  // board_ is cleared first, so that when the section has no boards, UpdateBoard finds board_ < 1
  // and leaves the grid empty.
  board_ = 0;
  if (last >= first) ChooseBoard(keep);
  else UpdateBoard();
}

void frmScores::ChooseBoard(int board) {
  board_ = board;
  line_ = 1;
  state_.Last.reset();
  {
    const QSignalBlocker block(lstBoards_);
    for (int i = 0; i < lstBoards_->topLevelItemCount(); ++i)
      if (lstBoards_->topLevelItem(i)->data(0, Qt::UserRole).toInt() == board) {
        lstBoards_->setCurrentItem(lstBoards_->topLevelItem(i));
        lstBoards_->scrollToItem(lstBoards_->topLevelItem(i));
      }
  }
  UpdateBoard();
}

// Rebuilds the grid and the board information from the stored event. rows_[i] is the stored
// traveller row shown on grid line i + 1, in the order given by NS Pair Order. line_ is kept
// within the new lines, and the line's details are refreshed last.
void frmScores::UpdateBoard() {
  Guarded("UpdateBoard", kForm, Where::Form, [&] {
    const QSignalBlocker block(msgTraveller_);
    msgTraveller_->setRowCount(0);
    rows_.clear();
    if (section_ < 1 || board_ < 1) return;
    const EventRecord& r = Events(section_);
    rows_ = ShownRows(r, board_, chkNSOrder_->isChecked());
    // The board's match-point tables are set before MatchPoints() is read, so the values shown
    // belong to this board.
    SetMatchPoints(board_);
    const MatchPointTables& mp = MatchPoints();

    BoardInfoTexts info = BoardInfoOf(ScoringOptionsOf(Events(CurrentEvent())), board_, mp);
    msgInfo_->item(1, 0)->setText(Q(info.Board));
    msgInfo_->item(1, 1)->setText(Q(info.Vul));
    msgInfo_->item(0, 2)->setText(Q(info.ThirdHeading));
    msgInfo_->item(1, 2)->setText(Q(info.ThirdValue));
    msgInfo_->setColumnHidden(2, !info.ShowThird);

    msgTraveller_->setRowCount(static_cast<int>(rows_.size()));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const int row = rows_[i];
      const TravellerRow& t = r.Travellers[board_][row];
      // A line without a contract shows no declarer and no lead, whatever those fields hold.
      const bool contract = t.Contract != 0;
      auto [plus, minus] = ScoreColumns(t.Score);
      auto [ns, ew] = LineValueTexts(t, mp.LineResults(section_, board_, row));
      const std::string texts[kColumns] = {
          std::to_string(t.North), std::to_string(t.South), std::to_string(t.East), std::to_string(t.West),
          ContractColumn(t),
          contract ? TrimSpaces(std::string(1, t.Declarer)) : "",
          contract ? TrimSpaces(LeadText(t.Lead)) : "",
          plus, minus, ns, ew};
      for (int c = 0; c < kColumns; ++c) {
        auto* item = new QTableWidgetItem(Q(texts[c]));
        item->setTextAlignment(c >= kNSPlus ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        // The player cells carry the player's name as a tooltip; player 0, or a number outside
        // names_, gives an empty tooltip.
        if (c <= kW) item->setToolTip(Q(PlayerName(SeatPlayer(t, static_cast<Seat>(c)))));
        msgTraveller_->setItem(static_cast<int>(i), c, item);
      }
    }
    // The board's entry in the list is refreshed too, so its missing-scores count follows entries
    // and clears.
    if (QTreeWidgetItem* item = lstBoards_->currentItem()) item->setText(1, Q(MissingScoresText(r, board_)));
    // Worked out: with five lines and line_ at 7, line_ becomes 5; with no lines it becomes 1, and
    // nothing is selected.
    line_ = std::clamp(line_, 1, std::max<int>(1, static_cast<int>(rows_.size())));
    if (!rows_.empty()) msgTraveller_->selectRow(line_ - 1);
  });
  ShowLineDetails();
}

// Does nothing when there are no lines; otherwise it clamps line to 1..the line count. The
// selection is made with the grid's signals blocked, so the currentCellChanged handler does not
// call this again.
void frmScores::SetCurrentLine(int line) {
  if (rows_.empty()) return;
  line_ = std::clamp(line, 1, static_cast<int>(rows_.size()));
  {
    const QSignalBlocker block(msgTraveller_);
    msgTraveller_->selectRow(line_ - 1);
  }
  msgTraveller_->scrollToItem(msgTraveller_->item(line_ - 1, 0));
  ShowLineDetails();
}

void frmScores::ShowLineDetails() {
  if (rows_.empty() || section_ < 1) {
    lblLine_->clear();
    return;
  }
  // rows_ turns the shown line into the stored row; the guard above ensures that rows_ is not
  // empty, and line_ is always within it.
  const TravellerRow& t = Events(section_).Travellers[board_][rows_[static_cast<std::size_t>(line_ - 1)]];
  QString text = QString("Line %1").arg(line_);
  const char* seats[] = {"N", "S", "E", "W"};
  for (int s = 0; s < 4; ++s) {
    int p = SeatPlayer(t, static_cast<Seat>(s));
    text += QString("    %1 %2 %3").arg(seats[s]).arg(p).arg(Q(PlayerName(p)));
  }
  lblLine_->setText(text);
}

int frmScores::ShownLineOfRow(int row) const {
  auto it = std::find(rows_.begin(), rows_.end(), row);
  return it == rows_.end() ? 1 : static_cast<int>(it - rows_.begin()) + 1;
}

// Gives an empty name for 0 or for any number outside the section's player list.
std::string frmScores::PlayerName(int player) const {
  return player >= 1 && player < static_cast<int>(names_.size()) ? names_[static_cast<std::size_t>(player)] : "";
}

void frmScores::MoveLine(int step) {
  const int n = static_cast<int>(rows_.size());
  if (n == 0) return;
  SetCurrentLine(((line_ - 1 + step) % n + n) % n + 1);
}

// Gathers the entry options from the check boxes as they stand at the moment of entry, with the
// current event's scoring method (pairs when there is no event).
ScoreEntryOptions frmScores::EntryOptions() const {
  ScoreEntryOptions o;
  o.OmitLastZero = chkNoTrailZeros_->isChecked();
  o.OmitVulCheck = chkOmitVulCheck_->isChecked();
  o.UStyle = chkUStyle_->isChecked();
  o.NSOrder = chkNSOrder_->isChecked();
  o.Scoring = CurrentEvent() > 0 ? ScoringOptionsOf(Events(CurrentEvent())).Scoring : kPairs;
  return o;
}

bool frmScores::eventFilter(QObject* watched, QEvent* e) {
  // Only key presses are examined; every other event goes on as usual.
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
  auto* key = static_cast<QKeyEvent*>(e);
  if (watched == txtScore_) return txtScore_KeyPress(key->key(), key->text(), key->modifiers());
  if (watched == msgTraveller_) {
    const int row = msgTraveller_->currentRow(), column = msgTraveller_->currentColumn();
    // Enter and Space in the grid are always taken here; returning true stops the grid from
    // handling them too.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
      // Enter on a player's cell changes that seat, as a click does; elsewhere it goes back to typing.
      if (row >= 0 && column >= kN && column <= kW) msgTraveller_Click(row, column);
      else txtScore_->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

bool frmScores::txtScore_KeyPress(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
  // Keys with Ctrl, Alt or Meta are left to Qt, so shortcuts such as Alt+W and the labels'
  // accelerators still work.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (key) {
    case Qt::Key_Up: MoveLine(-1); return true;
    case Qt::Key_Down: MoveLine(1); return true;
    // Escape is taken here, so it never reaches the dialog's reject.
    case Qt::Key_Escape: txtScore_->clear(); return true;  // typing abandoned; never leaves the screen
    default: break;
  }
  char c;
  // Enter becomes kEnterKey, and only printable ASCII (32 to 126) is passed on. Backspace, the
  // left and right arrows and the like return false and edit the cell normally.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) c = kEnterKey;
  else if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() < 127) c = static_cast<char>(text[0].unicode());
  else return false;
  bool handled = false;
  Guarded("txtScore_KeyPress", kForm, Where::Form, [&] {
    // Without a line to enter on, the rules get kScoreNoResult as the line's current score.
    int lineScore = kScoreNoResult;
    if (section_ >= 1 && board_ >= 1 && !rows_.empty())
      lineScore = Events(section_).Travellers[board_][rows_[static_cast<std::size_t>(line_ - 1)]].Score;
    // ScoreKeyPress works out the cell's new text from the old text and the key, and says whether
    // the entry is finished. A key it does not handle is left to the line edit as typed.
    KeyOutcome k = ScoreKeyPress(txtScore_->text().toStdString(), c, lineScore);
    if (!k.Handled) return;
    handled = true;
    txtScore_->setText(Q(k.Cell));
    if (k.Enter) EnterCell();
  });
  return handled;
}

// With no board or no lines there is nothing to enter into; the typing is simply thrown away.
void frmScores::EnterCell() {
  if (section_ < 1 || board_ < 1 || rows_.empty()) {
    txtScore_->clear();
    return;
  }
  WeightedBox box = fraSplitScores_->Box();
  EntryOutcome out;
  {
    // Warnings beep only while the entry is being stored; the object restores the previous dialogs
    // when this block ends.
    BeepBeforeWarnings beep;
    // Saves the section before it returns, so the next key finds the entry on disk.
    out = EnterScoreInEvent(section_, board_, line_, txtScore_->text().toStdString(), EntryOptions(), state_, box);
  }
  txtScore_->clear();
  txtScore_->setFocus();
  // The cell is already cleared whatever the outcome. Each outcome decides only which line or
  // board comes next.
  switch (out.Action) {
    case EntryAction::Refused: return;  // the cell stays empty and keeps the focus
    // An entry that changed nothing still moves to the next line.
    case EntryAction::Nothing: MoveLine(1); return;
    // The rules filled in box with the weighted score asked for; it is shown in the
    // weighted-scores box.
    case EntryAction::ShownWeighted: fraSplitScores_->SetBox(box); return;
    case EntryAction::NextBoard:
    case EntryAction::PreviousBoard: ChooseBoard(out.Board); return;
    case EntryAction::Rearranged:
      // The cursor stays on the line so that further presses go on turning the same seating.
      UpdateBoard();
      SetCurrentLine(ShownLineOfRow(out.Row));
      return;
    case EntryAction::Stored:
      UpdateBoard();
      SetCurrentLine(ShownLineOfRow(out.Row));
      AfterStored();
      return;
  }
}

// With Auto Next Board on, a message about the next board is shown and the cursor stays on the
// stored line. A move is made, after the question when + Prompt is on; in every other case the
// cursor goes to the next line, wrapping after the last.
void frmScores::AfterStored() {
  if (chkAutoBoard_->isChecked()) {
    NextBoardChoice next = NextUnscoredBoard(Events(section_), board_);
    if (!next.Message.empty()) {
      MsgBox(next.Message, Buttons::OK, Icon::Information);
      return;
    }
    if (next.Moved) {
      // Moving on is what the director wants nearly every time: Enter answers Yes.
      if (!chkPrompt_->isChecked() ||
          MsgBox("Move to next unscored board?", Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes) {
        ChooseBoard(next.Board);
        return;
      }
    }
  }
  MoveLine(1);
}

// row is a grid line, 0-based. A click on a player cell first selects the line and then offers to
// change that seat; the focus always goes back to the entry cell.
void frmScores::msgTraveller_Click(int row, int column) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  SetCurrentLine(row + 1);
  if (column >= kN && column <= kW) OverwritePlayer(rows_[static_cast<std::size_t>(row)], static_cast<Seat>(column));
  txtScore_->setFocus();
}

// row is the stored traveller row, not the grid line. After the change the board is reloaded and
// the row is found again, because NS Pair Order may have moved it.
void frmScores::OverwritePlayer(int row, Seat seat) {
  Guarded("msgTraveller_Click", kForm, Where::Form, [&] {
    const int current = SeatPlayer(Events(section_).Travellers[board_][row], seat);
    if (MsgBox(OverwritePlayerQuestion(current), Buttons::YesNo, Icon::Question) != Answer::Yes) return;
    const int chosen = PickPlayer(this, names_, current);
    // A cancelled pick gives 0, and a store that fails gives false; in both cases the grid is left
    // as it was.
    if (chosen < 1 || !SetLinePlayerInEvent(section_, board_, row, seat, chosen)) return;
    UpdateBoard();
    SetCurrentLine(ShownLineOfRow(row));
  });
}

// Prints the grid's own texts and headings, so the printout follows the shown line order and the
// scoring method's column names.
void frmScores::cmdPrintBoard_Click() {
  Guarded("cmdPrintBoard_Click", kForm, Where::Form, [&] {
    if (section_ < 1 || board_ < 1) return;
    // The traveller as the screen shows it, in the order and with the scores shown.
    std::vector<std::string> headings;
    for (int c = 0; c < msgTraveller_->columnCount(); ++c) {
      const QTableWidgetItem* h = msgTraveller_->horizontalHeaderItem(c);
      headings.push_back(h ? h->text().toStdString() : std::string());
    }
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < msgTraveller_->rowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < msgTraveller_->columnCount(); ++c) {
        const QTableWidgetItem* item = msgTraveller_->item(r, c);
        row.push_back(item ? item->text().toStdString() : std::string());
      }
      rows.push_back(std::move(row));
    }
    const std::string title = "Session " + cboSession_->currentText().toStdString() + " Section " +
                              TrimSpaces(Events(section_).SectionName) + " Board " + std::to_string(board_);
    // The second argument, for example "Board12", is passed to GridToFlex together with the grid
    // and the title.
    frmFlex::ShowTable(GridToFlex(headings, rows, title, "Board" + std::to_string(board_)));
  });
}

void frmScores::cmdClearScores_Click() {
  Guarded("cmdClearScores_Click", kForm, Where::Form, [&] {
    if (section_ < 1 || board_ < 1) return;
    // The question defaults to No, so pressing Enter by accident clears nothing.
    if (MsgBox("Clear all the displayed scores on this board?", Buttons::YesNo, Icon::Question, Answer::No, "Quit") !=
        Answer::Yes)
      return;
    if (!ClearScoresInEvent(section_, board_)) return;
    // The line is reset to 1, since the old line may no longer exist once the board is reloaded.
    line_ = 1;
    UpdateBoard();
  });
  txtScore_->setFocus();
}

void frmScores::cmdHelp_Click() {
  // The help window is made once and kept as the screen's child; later clicks show it again and
  // bring it to the front.
  if (!frmHelp_) frmHelp_ = MakeHelp(this);
  frmHelp_->show();
  frmHelp_->raise();
  // The help is read beside the traveller; typing goes on in the entry cell.
  txtScore_->setFocus();
}

// closeEvent and reject can both run when the screen is left once, since Qt's dialog close
// handling can call reject. stored_ makes the options, the choice and the position be stored only
// once.
void frmScores::StoreOnLeaving() {
  if (stored_) return;
  stored_ = true;
  Guarded("cmdReturn_Click", kForm, Where::Form, [&] {
    // The values follow the order of the check boxes in the grid: Auto Next Board, + Prompt, Omit
    // Last Zero, Omit Vulny Check, NS Pair Order, US Style.
    StoreScoreScreenOptions({chkAutoBoard_->isChecked(), chkPrompt_->isChecked(), chkNoTrailZeros_->isChecked(),
                             chkOmitVulCheck_->isChecked(), chkNSOrder_->isChecked(), chkUStyle_->isChecked()});
    ScoreScreenChoice choice;
    choice.Session = cboSession_->currentData().toInt();
    // The section is stored by its trimmed name, which is what FillSections matches against the
    // next time the screen opens.
    if (section_ >= 1) choice.Section = TrimSpaces(Events(section_).SectionName);
    StoreScoreScreenChoice(choice);
    StoreFormPosition(this);
  });
}

void frmScores::closeEvent(QCloseEvent* e) {
  StoreOnLeaving();
  QDialog::closeEvent(e);
}

void frmScores::reject() {
  StoreOnLeaving();
  QDialog::reject();
}

}  // namespace marvolt
