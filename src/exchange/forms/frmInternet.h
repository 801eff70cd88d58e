#pragma once
// "Internet Functions" of the results screen: the results file for the national organisation
// ("NBO Submission"). The screen only gathers the choices; modXML checks, writes and reports.
#include <QDialog>

#include "exchange/modXML.h"

class QCheckBox;
class QComboBox;

namespace marvolt {

class frmInternet : public QDialog {
  Q_OBJECT

 public:
  // Works on Events(CurrentEvent()).
  explicit frmInternet(QWidget* parent = nullptr);

  // The choices as the screen holds them now.
  UsebioOptions Options() const;

 private:
  void cmdCreateUMS_Click();
  void cmdXMLFolder_Click();

  QComboBox* cboSession_;
  QCheckBox *chkUsebio12_, *chkSectionName_, *chkPrizeCategory_, *chkPrizeAwards_, *chkOpenUMS_;
};

}  // namespace marvolt
