#pragma once
// "Reports": the results screen of the open event. The user chooses a report, where it goes, its
// session, section, boards and player and the report's own options; "Display", "Send to
// Printer", "Printer Preview" and "Scroll Report" run it. The screen keeps its choices in a
// ResultsForm and leaves every decision to modResults.
#include <QDialog>
#include <map>
#include <string>

#include "reports/modResults.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace marvolt {

class frmReports : public QDialog {
  Q_OBJECT

 public:
  // Works on Events(CurrentEvent()).
  explicit frmReports(QWidget* parent = nullptr);

  // The choices as the screen holds them now.
  ResultsForm Form() const;

  // Escape and the close box: the options are kept and the screen closes.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Load();
  void ShowReportOptions();
  void FillSections();
  void Run(RunButton button);
  void SetBusy(bool busy);
  void cmdPrinterSettings_Click();
  void cmdFindPlayer_Click();
  void Leave();

  ResultsForm form_;
  bool leaving_ = false;

  std::map<ResultsReport, QRadioButton*> optReports_;
  std::map<PrintTo, QRadioButton*> optPrintTo_;
  QComboBox *cboSession_, *cboSection_, *cboBoardFrom_, *cboBoardTo_, *cboPlayer_;
  std::map<std::string, QCheckBox*> ticks_;
  QWidget *category_, *note_, *findPlayer_;
  QLineEdit *txtCategory_, *txtNote_, *txtFindPlayer_;
  QLabel* lblNoOptions_;
  QPushButton *cmdDisplay_, *cmdPrint_, *cmdPreview_, *cmdSavePdf_, *cmdScroll_;
};

}  // namespace marvolt
