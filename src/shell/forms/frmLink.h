#pragma once
#include "shell/forms/EventEditDialog.h"

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace marvolt {

// "MultiSession Links": the line movement from each session into the next.
class frmLink : public EventEditDialog {
  Q_OBJECT
 public:
  explicit frmLink(QWidget* parent = nullptr);

  // The buttons, for tests and the keyboard.
  void cmdAdd_Click();
  void cmdSave_Click();
  void cmdNoChange_Click();
  void cmdDisplayLinks_Click();
  void cmdReturn_Click();

 protected:
  // The close box and Escape are Return.
  bool ConfirmCancel() override;

 private:
  void SetLines();
  void cboSect_Click(bool next);
  int Session() const;

  QComboBox* cboSession_;
  QComboBox* cboNextSession_;
  QListWidget* lstSect_;
  QListWidget* lstNextSect_;
  QComboBox* cboLowPair_;
  QComboBox* cboHighPair_;
  QComboBox* cboNextLowPair_;
  QComboBox* cboNextHighPair_;
  QTreeWidget* lvwLink_;
};

}  // namespace marvolt
