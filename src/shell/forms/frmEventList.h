#pragma once
#include "shell/forms/Shell.h"
#include "shell/modEventList.h"

class QTreeWidget;
class QCheckBox;

namespace marvolt {

// "Event History": every event of the events file; create, retrieve, delete and combine.
class frmEventList : public MenuWindow {
  Q_OBJECT
 public:
  explicit frmEventList(QWidget* parent = nullptr);
  // Rebuilds the list from the events file.
  void LoadList();
  // The selected events, top to bottom as the list shows them.
  std::vector<int> SelectedSlots() const;
  void SelectSlot(int slot);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void cmdCreateEvent_Click();
  void cmdRetrieveEvent_Click();
  void cmdDeleteEvent_Click();
  void Combine(int kind);
  void cmdReturn_Click();
  // The list as shown, every column but the sort date, in the grid viewer.
  void cmdPrintEvents_Click();
  void chkDateOrder_Click();
  void ApplySort();
  // The open event's row (else the event last left, else the first row), selected and current.
  void SelectOpeningRow();

  EventListTables tables_;
  QTreeWidget* lvwEvents_;
  QCheckBox* chkDateOrder_;
  int sortColumn_ = 0;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace marvolt
