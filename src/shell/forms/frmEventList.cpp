/*
 * Shows the events file as a sortable list and runs the event commands on it. LoadList builds
 * tables_, which holds the rows and any damaged event numbers, then fills the tree with EventItem
 * rows that each carry their slot. The commands work from SelectedSlots and tables_, and reload
 * the list when they change the file. The sort column and order are kept on the Shell so the list
 * reopens in the same order. The Default Date Order box overrides them with the date column,
 * newest first.
 */
#include "shell/forms/frmEventList.h"

#include <QCheckBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/viewer.h"
#include "reports/forms/frmFlex.h"
#include "reports/modFlex.h"
#include "settings/modSettings.h"
#include "shell/forms/frmEventMenu.h"
#include "setup/forms/frmEventDetails.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

// This hidden column holds the date's year-month-day key. operator< compares it in place of the
// shown date column, and LoadList's width loop stops just before it.
constexpr int kRevDateColumn = 13;
constexpr int kDateColumn = 2;

// Sorts numbers as numbers and the date by its year-month-day key.
class EventItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  int slot = 0;
  bool operator<(const QTreeWidgetItem& other) const override {
    // Uses the tree's current sort column, or column 0 when the item is not in a tree.
    int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column == kDateColumn) column = kRevDateColumn;
    QString a = text(column).trimmed(), b = other.text(column).trimmed();
    bool okA = false, okB = false;
    // When both texts are numbers and differ, they sort numerically, so 9 comes before 10 even
    // though the text "10" sorts before "9". Equal numbers, or any text that is not a number, fall
    // back to a case-insensitive compare and then to slot, so identical rows keep a fixed order.
    double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB && x != y) return x < y;
    int c = QString::compare(a, b, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
    return slot < static_cast<const EventItem&>(other).slot;
  }
};

}  // namespace

frmEventList::frmEventList(QWidget* parent) : MenuWindow(parent) {
  setObjectName("frmEventList");
  setWindowTitle("Event History");
  auto* layout = new QVBoxLayout(this);

  lvwEvents_ = new QTreeWidget(this);
  lvwEvents_->setObjectName("lvwEvents");
  lvwEvents_->setRootIsDecorated(false);
  lvwEvents_->setAlternatingRowColors(true);
  lvwEvents_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvwEvents_->setUniformRowHeights(true);
  QStringList headers;
  for (const char* c : kEventListColumns) headers << c;
  lvwEvents_->setHeaderLabels(headers);
  lvwEvents_->setColumnHidden(kRevDateColumn, true);
  lvwEvents_->header()->setSectionsClickable(true);
  lvwEvents_->header()->setSortIndicatorShown(true);
  // A click on the column already sorted ascending turns it descending; any other click sorts that
  // column ascending. The choice is stored on the Shell so the next list opens sorted the same
  // way.
  connect(lvwEvents_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortColumn_ = column;
    lvwEvents_->sortItems(sortColumn_, sortOrder_);
    Shell::instance().eventListSortColumn = sortColumn_;
    Shell::instance().eventListSortOrder = sortOrder_;
  });
  connect(lvwEvents_, &QTreeWidget::itemDoubleClicked, this, [this] { cmdRetrieveEvent_Click(); });
  layout->addWidget(lvwEvents_, 1);

  chkDateOrder_ = new QCheckBox("Default Date Order", this);
  chkDateOrder_->setObjectName("chkDateOrder");
  // The box is set from the saved setting before LoadList runs, so ApplySort already sees it on
  // the first fill.
  Guarded("Form_Load", "frmEventList", Where::Form,
          [&] { chkDateOrder_->setChecked(ReadSettingBool("KV", "EventList", "chkDateOrder")); });
  connect(chkDateOrder_, &QCheckBox::clicked, this, &frmEventList::chkDateOrder_Click);
  layout->addWidget(chkDateOrder_);

  auto* buttons = new QHBoxLayout;
  auto add = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setMinimumHeight(32);
    buttons->addWidget(b);
    return b;
  };
  auto* create = add("cmdCreateEvent", "Create New Event");
  auto* retrieve = add("cmdRetrieveEvent", "Retrieve Event");
  auto* del = add("cmdDeleteEvent", "Delete Event");
  auto* sections = add("cmdCombineSections", "Merge Sections");
  auto* sessions = add("cmdCombineSessions", "Combine Sessions");
  auto* print = add("cmdPrintEvents", "Print Event List");
  auto* ret = add("cmdReturn", "Return to Main Menu");
  layout->addLayout(buttons);
  connect(create, &QPushButton::clicked, this, &frmEventList::cmdCreateEvent_Click);
  connect(retrieve, &QPushButton::clicked, this, &frmEventList::cmdRetrieveEvent_Click);
  connect(del, &QPushButton::clicked, this, &frmEventList::cmdDeleteEvent_Click);
  connect(sections, &QPushButton::clicked, this, [this] { Combine(kKindMultiSection); });
  connect(sessions, &QPushButton::clicked, this, [this] { Combine(kKindMultiSession); });
  connect(ret, &QPushButton::clicked, this, &frmEventList::cmdReturn_Click);
  connect(print, &QPushButton::clicked, this, &frmEventList::cmdPrintEvents_Click);
  // Retrieve is the default button, so Enter opens the selected event.
  retrieve->setDefault(true);

  resize(1000, 560);
  // The list reopens in the order last chosen on it, unless ApplySort's date box overrides that.
  sortColumn_ = Shell::instance().eventListSortColumn;
  sortOrder_ = Shell::instance().eventListSortOrder;
  LoadList();
  // The list opens on a chosen row, so Enter retrieves it and the arrows move from it.
  SelectOpeningRow();
  lvwEvents_->setFocus();
}

void frmEventList::cmdPrintEvents_Click() {
  Guarded("cmdPrintEvents_Click", "frmEventList", Where::Form, [&] {
    // The rows in the order the list shows them.
    EventListTables shown = tables_;
    // The rows are rebuilt by walking the tree from top to bottom and appending the table row with
    // each item's slot, so the printout follows the current sort.
    shown.rows.clear();
    for (int i = 0; i < lvwEvents_->topLevelItemCount(); ++i) {
      const int slot = static_cast<EventItem*>(lvwEvents_->topLevelItem(i))->slot;
      for (const EventListRow& r : tables_.rows)
        if (r.slot == slot) shown.rows.push_back(r);
    }
    frmFlex::ShowTable(EventListFlex(shown));
  });
}

void frmEventList::SelectOpeningRow() {
  if (lvwEvents_->topLevelItemCount() == 0) return;
  // Prefers the open event, else the one last left through Exit Event. When both are 0, no row
  // matches and the first row is chosen.
  const int current = CurrentEvent() > 0 ? CurrentEvent() : Shell::instance().eventLeft;
  for (int i = 0; i < lvwEvents_->topLevelItemCount(); ++i)
    if (current > 0 && static_cast<EventItem*>(lvwEvents_->topLevelItem(i))->slot == current) {
      SelectSlot(current);
      return;
    }
  SelectSlot(static_cast<EventItem*>(lvwEvents_->topLevelItem(0))->slot);
}

void frmEventList::LoadList() {
  Guarded("LoadList", "frmEventList", Where::Form, [&] {
    tables_.Build();
    // The damaged numbers are joined with commas; for example, damaged {3, 7} gives "...cannot be
    // opened: 3, 7. They can be deleted."
    if (!tables_.damaged.empty()) {
      std::string list;
      for (int n : tables_.damaged) list += (list.empty() ? "" : ", ") + std::to_string(n);
      MsgBox("These events in the events file are damaged and cannot be opened: " + list +
                 ". They can be deleted.",
             Buttons::OK, Icon::Warning);
    }
  });
  // Sorting stays off (the list sorts itself when told): turning it off again here would also make
  // the headers unclickable.
  lvwEvents_->clear();
  for (const auto& row : tables_.rows) {
    auto* item = new EventItem(lvwEvents_);
    item->slot = row.slot;
    for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) item->setText(c, QString::fromStdString(row.cells[static_cast<std::size_t>(c)]));
    // Columns 0 and 5 are right-aligned.
    for (int c : {0, 5}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Every column before the hidden date key is sized to its contents; columns 1 and 4 then get a
  // minimum width.
  for (int c = 0; c < kRevDateColumn; ++c) lvwEvents_->resizeColumnToContents(c);
  // Room for a full 40-character event name and a section name.
  lvwEvents_->setColumnWidth(1, std::max(lvwEvents_->columnWidth(1), 260));
  lvwEvents_->setColumnWidth(4, std::max(lvwEvents_->columnWidth(4), 80));
  ApplySort();
}

void frmEventList::ApplySort() {
  // With the date box checked, the date column in descending order replaces any chosen sort and is
  // stored on the Shell too. Otherwise the stored column and order are simply reapplied after a
  // reload.
  if (chkDateOrder_->isChecked()) {
    sortColumn_ = kDateColumn;
    sortOrder_ = Qt::DescendingOrder;
    Shell::instance().eventListSortColumn = sortColumn_;
    Shell::instance().eventListSortOrder = sortOrder_;
  }
  lvwEvents_->sortItems(sortColumn_, sortOrder_);
}

std::vector<int> frmEventList::SelectedSlots() const {
  std::vector<int> chosen;
  // Rows are visited in display order, so the result follows the current sort, not the order in
  // which rows were clicked.
  for (int i = 0; i < lvwEvents_->topLevelItemCount(); ++i) {
    auto* item = static_cast<EventItem*>(lvwEvents_->topLevelItem(i));
    if (item->isSelected()) chosen.push_back(item->slot);
  }
  return chosen;
}

void frmEventList::SelectSlot(int slot) {
  // The selection is cleared first, so afterwards only rows with this slot are selected; an
  // unknown slot leaves nothing selected.
  lvwEvents_->clearSelection();
  for (int i = 0; i < lvwEvents_->topLevelItemCount(); ++i) {
    auto* item = static_cast<EventItem*>(lvwEvents_->topLevelItem(i));
    if (item->slot == slot) {
      item->setSelected(true);
      lvwEvents_->setCurrentItem(item);
      lvwEvents_->scrollToItem(item);
    }
  }
}

void frmEventList::cmdCreateEvent_Click() {
  int n = CreateEventCommand(tables_);
  // A result of 0 means no event was created, and the list stays open.
  if (n == 0) return;
  Leave();
  // The details screen writes the new record when the director confirms it.
  Shell::instance().OpenFromEventMenu(new frmEventDetails);
}

void frmEventList::cmdRetrieveEvent_Click() {
  auto selected = SelectedSlots();
  if (selected.empty()) {
    MsgBox("Please select an Event Record");
    return;
  }
  // With several rows selected, the bottom-most one in display order is retrieved.
  int n = selected.back();
  // When RetrieveEvent refuses, the list stays open and nothing is logged.
  if (!RetrieveEvent(tables_, n)) return;
  BMWriteLog("Retrieved Event " + std::to_string(n));
  Leave();
  Shell::instance().ShowEventMenu();
}

void frmEventList::cmdDeleteEvent_Click() {
  auto deleted = DeleteEventsCommand(tables_, SelectedSlots());
  // The list reloads only when something was deleted; the reload rebuilds tables_ from the file
  // and reapplies the sort.
  if (!deleted.empty()) LoadList();
}

void frmEventList::Combine(int kind) {
  int p = CombineCommand(tables_, SelectedSlots(), kind);
  // A result of 0 means nothing was combined; otherwise the returned slot is selected after the
  // reload.
  if (p == 0) return;
  LoadList();
  SelectSlot(p);
}

void frmEventList::cmdReturn_Click() {
  Leave();
  Shell::instance().ShowMainMenu();
}

void frmEventList::chkDateOrder_Click() {
  // The box's state is saved before the list is resorted, so the next list opens the same way.
  Guarded("chkDateOrder_Click", "frmEventList", Where::Form,
          [&] { WriteSettingBool("KV", "EventList", "chkDateOrder", chkDateOrder_->isChecked()); });
  ApplySort();
}

void frmEventList::keyPressEvent(QKeyEvent* e) {
  // F9 opens the help file; every other key goes on to MenuWindow.
  if (e->key() == Qt::Key_F9) {
    ShowHelpFile();
    return;
  }
  MenuWindow::keyPressEvent(e);
}

}  // namespace marvolt
