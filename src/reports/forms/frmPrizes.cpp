/*
 * Edits the open event's prize list in a table of kPrizeRows by two cells, with category in column
 * 0 and places in column 1. The grid is loaded once into grid_, and ShowCell copies one grid cell
 * into the table. The grid's rows count from 1 while the table's count from 0. Key presses on the
 * table are caught by eventFilter, turned into character codes and passed to PrizeGridKey, which
 * edits grid_ and may move the row. OK saves only when PrizesOK accepts the grid; Clear empties it
 * after a confirmation.
 */
#include "reports/forms/frmPrizes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "platform/qt/FormPosition.h"
#include "platform/qt/GridKeys.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {
constexpr const char* kForm = "frmPrizes";
}  // namespace

frmPrizes::frmPrizes(QWidget* parent) : EventEditDialog(parent) {
  setObjectName(kForm);
  // Falls back to "Prizes" when there is no event title.
  setWindowTitle(Q(EventTitle().empty() ? "Prizes" : EventTitle()));

  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("PRIZE AWARDS / QUALIFIERS");
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);

  auto* body = new QHBoxLayout;
  msgPrizes_ = new QTableWidget(kPrizeRows, 2);
  msgPrizes_->setObjectName("msgPrizes");
  msgPrizes_->setHorizontalHeaderLabels({"CATEGORY", "NUMBER OF PLACES"});
  // With no in-place editor, every key press reaches eventFilter.
  msgPrizes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  msgPrizes_->setSelectionMode(QAbstractItemView::SingleSelection);
  msgPrizes_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The dialog sees the table's key presses before the table handles them.
  msgPrizes_->installEventFilter(this);
  GridKeys(msgPrizes_);
  body->addWidget(msgPrizes_);

  auto* notes = new QVBoxLayout;
  for (const char* text : {"Category P reserved as prizes for leading places",
                           "Category 1,2,3 reserved for qualifying places in flights Q1,Q2,Q3",
                           "V = Veterans, S = Seniors, J = Juniors",
                           "M = Men, L = Ladies, X = Mixed, F = Flitch (Married Couples)",
                           "N = NonExpert, T = below Tourn Master etc",
                           "Prize Awards should be specified in priority order to cater for competitors with more "
                           "than one category.",
                           "Assign categories to contestants on the Properties screen"}) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    notes->addWidget(label);
  }
  notes->addStretch();
  body->addLayout(notes);
  layout->addLayout(body);

  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* name, const char* text, const char* tip) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* ok = button("cmdOK", "OK", "Save changes and return");
  QPushButton* cancel = button("cmdCancel", "Cancel", "Return wiothout saving changes");
  QPushButton* clear = button("cmdClear", "Clear Prize Grid Entries", "Clear entries");
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, &frmPrizes::reject);
  connect(clear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });

  Guarded("Form_Load", kForm, Where::Form, [&] {
    RestoreFormPosition(this);
    grid_ = LoadPrizeGrid(Events(CurrentEvent()));
  });
  // Creates and fills every cell, including those the grid leaves empty.
  for (int row = 1; row <= kPrizeRows; ++row)
    for (int column = 0; column < 2; ++column) ShowCell(row, column);
  msgPrizes_->setCurrentCell(0, 0);
  msgPrizes_->setFocus();
  // The wrapped notes need their full height; the layout alone would let them shrink into each other.
  setMinimumSize(sizeHint());
}

// row is a grid row from 1 to kPrizeRows, shown in table row row - 1. The item is created,
// centred, the first time its cell is shown.
void frmPrizes::ShowCell(int row, int column) {
  const std::string& text = column == 0 ? grid_.category[row] : grid_.places[row];
  QTableWidgetItem* item = msgPrizes_->item(row - 1, column);
  if (!item) {
    item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignCenter);
    msgPrizes_->setItem(row - 1, column, item);
  }
  item->setText(Q(text));
}

// Return and Enter become 13, Backspace becomes 8, Delete becomes kPrizeDeleteKey, and any other
// single character below 256 becomes its code, so 'V' becomes 86. Keys without text, such as the
// arrows, keep -1 and go to the table's own handling.
bool frmPrizes::eventFilter(QObject* watched, QEvent* e) {
  if (watched == msgPrizes_ && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    int row = msgPrizes_->currentRow() + 1;
    const int column = msgPrizes_->currentColumn();
    // With no current cell there is nothing to edit.
    if (row < 1 || column < 0) return QDialog::eventFilter(watched, e);
    int code = -1;
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: code = 13; break;
      case Qt::Key_Backspace: code = 8; break;
      case Qt::Key_Delete: code = kPrizeDeleteKey; break;
      default: {
        const QString text = key->text();
        if (text.size() == 1 && text[0].unicode() < 256) code = text[0].unicode();
      }
    }
    if (code >= 0 || code == kPrizeDeleteKey) {
      // PrizeGridKey may move row, so the edited cell is redrawn at the row it had before.
      const int before = row;
      if (PrizeGridKey(grid_, row, column, code)) {
        ShowCell(before, column);
        if (row != before) msgPrizes_->setCurrentCell(row - 1, column);
        // Returning true consumes the key, so the table does not act on it as well.
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, e);
}

void frmPrizes::cmdClear_Click() {
  // The default answer is No.
  if (MsgBox(kMsgClearPrizeGrid, Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) return;
  ClearPrizeGrid(grid_);
  for (int row = 1; row <= kPrizeRows; ++row)
    for (int column = 0; column < 2; ++column) ShowCell(row, column);
}

void frmPrizes::cmdOK_Click() {
  // When PrizesOK refuses, the dialog stays open with the grid unchanged.
  if (PrizesOK(grid_, CurrentEvent())) Leave(QDialog::Accepted);
}

}  // namespace marvolt
