#pragma once
#include <QDialog>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace marvolt {

// "MultiSession Links": the line movement from each session into the next.
class frmLink : public QDialog {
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
  void closeEvent(QCloseEvent* e) override;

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
  bool leaving_ = false;
};

}  // namespace marvolt
