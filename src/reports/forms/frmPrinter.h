#pragma once
// The printer settings screen: the printer, each report's printer font, size and orientation, the
// paper presets, the left margin, score cards per page, the HTML fonts and colours, the text
// viewer's font, the movement-card colour and the scrolling page's timing. The values and their
// rules live in reports/PrinterSettings; this screen shows them and stores them on return.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>
#include <vector>

#include "reports/PrinterSettings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace marvolt {

class frmPrinter : public QDialog {
  Q_OBJECT

 public:
  explicit frmPrinter(QWidget* parent = nullptr);

  // The font and colour dialogs; tests answer them. nullopt: the user cancelled.
  std::function<std::optional<QFont>(const QFont& initial)> chooseFont;
  std::function<std::optional<QColor>(const QColor& initial)> chooseColour;

  // "Return to Display Reports": stores every setting and closes.
  void cmdReturn_Click();

 protected:
  // Escape and the close box.
  void reject() override;

 private:
  struct KindRow {
    QPushButton* font;
    QLineEdit* name;
    QSpinBox* size;
    QComboBox* orientation;
  };
  void Form_Load();
  void ShowValues(const PrinterScreenValues& v);
  PrinterScreenValues ValuesFromScreen() const;
  void ShowKindFont(KindRow& row, const QString& family, int size);
  void ShowSamples();
  void cboPrinter_Click();
  void cmdKindFont_Click(std::size_t kind);
  void cmdPreset_Click(PaperPreset preset);
  // "NotePad Font/FontSize", "Ranks Font", "Normal Font".
  void cmdSingleFont_Click(std::string& family, int& size, const char* fallbackFamily, bool reportFailure);
  void cmdRestoreFonts_Click();
  void cmdColour_Click(std::string& colour);
  void cmdRestoreColours_Click();
  void cmdRestoreScroll_Click();
  // A font dialog's choice, or nullopt when cancelled or its size is refused (then said so).
  std::optional<QFont> AskFont(const QFont& initial);

  PrinterScreenValues values_;  // the fonts and colours the dialogs set; the controls hold the rest

  QTabWidget* tabPrinter_;
  QComboBox* cboPrinter_;
  std::vector<KindRow> kinds_;
  QComboBox *cboPerPage_, *cboLeftMargin_;
  QLineEdit *txtNotePadFont_, *txtRanksFont_, *txtNormalFont_;
  QLabel *lblTitle_, *lblHeader_, *lblRow_, *lblBackground_, *lblMoveCard_;
  QComboBox *cboScrollLines_, *cboScrollSpeed_, *cboScrollWaitS_, *cboScrollTimeS_;
};

}  // namespace marvolt
