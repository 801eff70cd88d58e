/*
 * Edits the line movement from one session into the next. The session box lists sessions 1 to one
 * less than the session count. SetLines refills both section lists and the link table for the
 * chosen session and its successor, reading the rows saved on the first section record. Picking a
 * section fills its pair-range boxes, Add Line Move appends a table row from the current ranges, a
 * click on a row deletes it, and Save writes the table for the session. Return and the close box
 * both go through ReturnFromLinks before closing.
 */
#include "shell/forms/frmLink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/qt/FormPosition.h"
#include "platform/text.h"
#include "platform/viewer.h"
#include "reports/ReportWriter.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"

namespace marvolt {

namespace {
constexpr const char* kForm = "frmLink";

// The box is editable, so a range can be typed as well as picked from the pair numbers that
// cboSect_Click puts in.
QComboBox* RangeBox(QWidget* parent, const char* name) {
  auto* b = new QComboBox(parent);
  b->setObjectName(name);
  b->setEditable(true);
  return b;
}

// The section names of session s, trimmed, in list order.
void FillSections(QListWidget* list, int s) {
  list->clear();
  for (const SectionRef& r : SessionSections(CurrentEvent(), s))
    list->addItem(QString::fromStdString(TrimSpaces(r.Record->SectionName)));
}

// Returns the whole number in the text, or 0 when it does not parse; for example, an empty range
// box gives 0. It is used both for the range boxes and for reading table cells back.
int Number(const QString& text) {
  int v = 0;
  return ParseWholeNumber(text.trimmed().toStdString(), v) ? v : 0;
}
}  // namespace

frmLink::frmLink(QWidget* parent) : EventEditDialog(parent) {
  setObjectName("frmLink");
  setWindowTitle(QString::fromStdString(EventTitle()));
  auto* layout = new QVBoxLayout(this);

  auto* sessions = new QHBoxLayout;
  sessions->addWidget(new QLabel("From Session", this));
  cboSession_ = new QComboBox(this);
  cboSession_->setObjectName("cboSession");
  sessions->addWidget(cboSession_);
  sessions->addWidget(new QLabel("To Session", this));
  cboNextSession_ = new QComboBox(this);
  cboNextSession_->setObjectName("cboNextSession");
  cboNextSession_->setEnabled(false);
  sessions->addWidget(cboNextSession_);
  layout->addLayout(sessions);

  auto* sides = new QGridLayout;
  lstSect_ = new QListWidget(this);
  lstSect_->setObjectName("lstSect");
  lstNextSect_ = new QListWidget(this);
  lstNextSect_->setObjectName("lstNextSect");
  for (QListWidget* l : {lstSect_, lstNextSect_}) l->setToolTip("Click to show pair range move");
  cboLowPair_ = RangeBox(this, "cboLowPair");
  cboHighPair_ = RangeBox(this, "cboHighPair");
  cboNextLowPair_ = RangeBox(this, "cboNextLowPair");
  cboNextHighPair_ = RangeBox(this, "cboNextHighPair");
  sides->addWidget(lstSect_, 0, 0, 1, 2);
  sides->addWidget(lstNextSect_, 0, 2, 1, 2);
  sides->addWidget(cboLowPair_, 1, 0);
  sides->addWidget(cboHighPair_, 1, 1);
  sides->addWidget(cboNextLowPair_, 1, 2);
  sides->addWidget(cboNextHighPair_, 1, 3);
  layout->addLayout(sides);

  layout->addWidget(new QLabel("Line Movement Between Sessions", this));
  lvwLink_ = new QTreeWidget(this);
  lvwLink_->setObjectName("lvwLink");
  lvwLink_->setToolTip("Click to delete line move");
  lvwLink_->setRootIsDecorated(false);
  lvwLink_->setHeaderLabels({"Ix", "Section", "From", "To", "Ix", "Next Section", "From", "To"});
  // Only the heading handler below sorts, so rows stay in the order they were added until a
  // heading is clicked.
  lvwLink_->setSortingEnabled(false);
  lvwLink_->header()->setSectionsClickable(true);
  layout->addWidget(lvwLink_);
  layout->addWidget(new QLabel("You must Save Line Movement for each Session", this));

  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* name, const char* caption, void (frmLink::*slot)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  button("cmdAdd", "Add Line Move", &frmLink::cmdAdd_Click);
  button("cmdSave", "Save Line Movement", &frmLink::cmdSave_Click);
  button("cmdNoChange", "Keep same Line Positions", &frmLink::cmdNoChange_Click);
  button("cmdDisplayLinks", "Print Saved Line Movements", &frmLink::cmdDisplayLinks_Click);
  button("cmdReturn", "Return", &frmLink::cmdReturn_Click);
  layout->addLayout(buttons);

  // A heading click sorts by its column, the other way round at each click.
  connect(lvwLink_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    // Sorts ascending when the column changes or when this column's last sort was descending; two
    // clicks on From give ascending, then descending.
    const bool ascending = lvwLink_->sortColumn() != column || lvwLink_->header()->sortIndicatorOrder() == Qt::DescendingOrder;
    lvwLink_->sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    lvwLink_->header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  });
  // A single click deletes the row at once; the change reaches the file only on Save.
  connect(lvwLink_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { delete item; });
  connect(lstSect_, &QListWidget::currentRowChanged, this, [this] { cboSect_Click(false); });
  connect(lstNextSect_, &QListWidget::currentRowChanged, this, [this] { cboSect_Click(true); });
  connect(cboSession_, &QComboBox::currentIndexChanged, this, [this] { SetLines(); });

  Guarded("Form_Load", kForm, Where::Form, [&] {
    const int sessions = Events(CurrentEvent()).SessionCount;
    // Signals are blocked while items are added, so SetLines runs once, below, instead of on each
    // insert.
    QSignalBlocker block(cboSession_);
    // Sessions run from 1 to count - 1 because the last session has no next one. With a single
    // session the box stays empty, Session() gives 0, and SetLines returns at once.
    for (int s = 1; s < sessions; ++s) cboSession_->addItem(QString::number(s), s);
    cboSession_->setCurrentIndex(0);
  });
  SetLines();
  RestoreFormPosition(this);
}

int frmLink::Session() const { return cboSession_->currentData().toInt(); }

void frmLink::SetLines() {
  Guarded("SetLines", kForm, Where::Form, [&] {
    const int s = Session();
    if (s < 1) return;
    cboNextSession_->clear();
    cboNextSession_->addItem(QString::number(s + 1));
    FillSections(lstSect_, s);
    FillSections(lstNextSect_, s + 1);
    lvwLink_->clear();
    // The saved links live on the session's first section record. When there is no such record or
    // LinkSaved is unset, the table stays empty.
    const int f = FirstSecRec(s);
    if (f == 0 || !Events(f).LinkSaved) return;
    // Looks up a section name by its 1-based index; an index out of range gives an empty name.
    auto name = [](QListWidget* l, int q) { return q >= 1 && q <= l->count() ? l->item(q - 1)->text() : QString(); };
    // Rows 1 to kMaxLinkRows are read, and a row whose Section is 0 is unused and skipped.
    for (int h = 1; h <= kMaxLinkRows; ++h) {
      const LinkRow& r = Events(f).LinkRows[h];
      if (r.Section == 0) continue;
      new QTreeWidgetItem(lvwLink_, {QString::number(r.Section), name(lstSect_, r.Section), QString::number(r.FromPlayer),
                                     QString::number(r.ToPlayer), QString::number(r.NextSection),
                                     name(lstNextSect_, r.NextSection), QString::number(r.NextFromPlayer),
                                     QString::number(r.NextToPlayer)});
    }
  });
}

void frmLink::cboSect_Click(bool next) {
  Guarded("cboSect_Click", kForm, Where::Form, [&] {
    QListWidget* list = next ? lstNextSect_ : lstSect_;
    QComboBox* low = next ? cboNextLowPair_ : cboLowPair_;
    QComboBox* high = next ? cboNextHighPair_ : cboHighPair_;
    // currentRow is -1 when no row is chosen, giving q = 0, which the range check below rejects.
    const int q = list->currentRow() + 1;
    const auto secs = SessionSections(CurrentEvent(), Session() + (next ? 1 : 0));
    if (q < 1 || q > static_cast<int>(secs.size())) return;
    low->clear();
    high->clear();
    // Both boxes list every pair number from 1 to the section's PlayerCount, padded to two
    // characters (" 7"). Low starts on the first and high on the last, so by default the whole
    // section moves.
    for (int p = 1; p <= secs[static_cast<size_t>(q - 1)].Record->PlayerCount; ++p) {
      const QString text = QString::number(p).rightJustified(2, ' ');
      low->addItem(text);
      high->addItem(text);
    }
    low->setCurrentIndex(0);
    high->setCurrentIndex(high->count() - 1);
  });
}

void frmLink::cmdAdd_Click() {
  Guarded("cmdAdd_Click", kForm, Where::Form, [&] {
    for (QComboBox* b : {cboLowPair_, cboHighPair_, cboNextLowPair_, cboNextHighPair_})
      if (b->currentText().trimmed().isEmpty()) {
        MsgBox("Error -Please set the Low and High range values");
        return;
      }
    // Both sides must span the same count: 1-8 into 9-16 passes (7 = 7), but 1-8 into 9-15 (7
    // against 6) is refused.
    if (Number(cboHighPair_->currentText()) - Number(cboLowPair_->currentText()) !=
        Number(cboNextHighPair_->currentText()) - Number(cboNextLowPair_->currentText())) {
      MsgBox("Error - Different Ranges");
      return;
    }
    // kMaxLinkRows caps the table, and the message text shows the limit.
    if (lvwLink_->topLevelItemCount() >= kMaxLinkRows) {
      MsgBox("Maximum Links reached (72)");
      return;
    }
    // Gives the chosen section's 1-based index and name, or "0" and an empty name when none is
    // chosen; a 0 index is stored as it is.
    auto selected = [](QListWidget* l) {
      return l->currentItem() ? std::pair(QString::number(l->currentRow() + 1), l->currentItem()->text())
                              : std::pair(QString("0"), QString());
    };
    const auto [ix, name] = selected(lstSect_);
    const auto [nextIx, nextName] = selected(lstNextSect_);
    new QTreeWidgetItem(lvwLink_, {ix, name, cboLowPair_->currentText().trimmed(), cboHighPair_->currentText().trimmed(),
                                   nextIx, nextName, cboNextLowPair_->currentText().trimmed(),
                                   cboNextHighPair_->currentText().trimmed()});
  });
}

void frmLink::cmdSave_Click() {
  Guarded("cmdSave_Click", kForm, Where::Form, [&] {
    std::vector<LinkRowValues> rows;
    for (int i = 0; i < lvwLink_->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* it = lvwLink_->topLevelItem(i);
      // Only the index and range columns (0, 2, 3, 4, 6, 7) are read back, since the name columns
      // are for display only. Rows go in display order, so a heading sort changes the saved order.
      rows.push_back({Number(it->text(0)), Number(it->text(2)), Number(it->text(3)), Number(it->text(4)),
                      Number(it->text(6)), Number(it->text(7))});
    }
    SaveLineMovement(Session(), rows);
  });
}

void frmLink::cmdNoChange_Click() {
  Guarded("cmdNoChange_Click", kForm, Where::Form, [&] {
    // When KeepSameLinePositions declines, nothing changes; otherwise the form goes back to the
    // first session and reloads.
    if (!KeepSameLinePositions()) return;
    cboSession_->setCurrentIndex(0);
    SetLines();
  });
}

void frmLink::cmdDisplayLinks_Click() {
  Guarded("cmdDisplayLinks_click", kForm, Where::Form, [&] {
    ReportWriter w(kFileTypeText, ReportsFolder() / "Links.txt");
    DisplayLinks(w);
    // The writer is closed before the viewer opens the file, so the viewer sees everything that
    // was written.
    w.Close();
    OpenNotepad(ReportsFolder() / "Links.txt");
  });
}

bool frmLink::ConfirmCancel() {
  bool leave = false;
  // leave is set only when ReturnFromLinks completes; otherwise it stays false and the form stays
  // open.
  Guarded("cmdReturn_Click", kForm, Where::Form, [&] { leave = ReturnFromLinks(); });
  return leave;
}

void frmLink::cmdReturn_Click() {
  // Return closes the form as Accepted only when ConfirmCancel agrees.
  if (ConfirmCancel()) Leave(QDialog::Accepted);
}

}  // namespace marvolt
