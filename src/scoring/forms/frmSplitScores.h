#pragma once
// The "Weighted Scores" box of the score screen: five lines of a percentage, a North-South score
// and the side the part counts for. "W" on a line makes a weighted score from it; "S" fills it
// from a line's weighted score.
#include <QGroupBox>
#include <array>
#include <vector>

#include "scoring/modSplitScores.h"

class QComboBox;
class QLineEdit;

namespace marvolt {

class frmSplitScores : public QGroupBox {
  Q_OBJECT
 public:
  explicit frmSplitScores(QWidget* parent = nullptr);

  WeightedBox Box() const;
  void SetBox(const WeightedBox& box);
  // Every line back to 0 %, no score, "Both".
  void ClearBox();
  QWidget* FirstControl() const;
  // The box's controls line by line, for the screen's tab order.
  std::vector<QWidget*> Controls() const;

 signals:
  // Enter or Escape in the box: the user is done with it and goes back to the entry cell.
  void Done();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::array<QComboBox*, 6> cboPercent_{};
  std::array<QLineEdit*, 6> txtAssignedScore_{};
  std::array<QComboBox*, 6> cboNSEWScore_{};
};

}  // namespace marvolt
