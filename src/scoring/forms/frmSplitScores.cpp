/*
 * Builds the weighted-scores box as a grid of five lines: a percentage combo from 0 to 100 in
 * steps of 5, a right-aligned score field of at most five characters, and a side combo. It reads
 * or writes all five lines as one WeightedBox. The arrays are used from 1 to 5, leaving slot 0
 * null, so every loop runs k from 1 to 5. The box filters keys on its own controls, so Enter or
 * Escape emits Done instead of acting on the screen.
 */
#include "scoring/forms/frmSplitScores.h"

#include "platform/qt/Controls.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace marvolt {

namespace {

// An unlisted text falls back to the first item, so an unknown percentage shows "0" and an unknown
// side shows "Both".
void ChooseText(QComboBox* c, const std::string& text) {
  int i = c->findText(Q(text));
  c->setCurrentIndex(i >= 0 ? i : 0);
}

}  // namespace

frmSplitScores::frmSplitScores(QWidget* parent) : QGroupBox("Weighted Scores", parent) {
  setObjectName("fraSplitScores");
  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  auto* heading = new QLabel("    %      NS Score Assign To", this);
  heading->setObjectName("lblSplitHeading");
  // The heading's spaces line its words up over the three columns.
  QFont fixed = heading->font();
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFamily("Monospace");
  heading->setFont(fixed);
  grid->addWidget(heading, 0, 0, 1, 3);
  // Grid row k holds line k, since row 0 is the heading.
  for (int k = 1; k <= 5; ++k) {
    auto* percent = new QComboBox(this);
    percent->setObjectName(QString("cboPercent%1").arg(k));
    for (int p = 0; p <= 100; p += 5) percent->addItem(QString::number(p));
    auto* score = new QLineEdit(this);
    score->setObjectName(QString("txtAssignedScore%1").arg(k));
    score->setMaxLength(5);
    score->setFixedWidth(64);
    score->setAlignment(Qt::AlignRight);
    auto* side = new QComboBox(this);
    side->setObjectName(QString("cboNSEWScore%1").arg(k));
    side->addItems({"Both", "NS", "EW"});
    for (QWidget* w : {static_cast<QWidget*>(percent), static_cast<QWidget*>(score), static_cast<QWidget*>(side)})
      w->installEventFilter(this);
    grid->addWidget(percent, k, 0);
    grid->addWidget(score, k, 1);
    grid->addWidget(side, k, 2);
    cboPercent_[static_cast<std::size_t>(k)] = percent;
    txtAssignedScore_[static_cast<std::size_t>(k)] = score;
    cboNSEWScore_[static_cast<std::size_t>(k)] = side;
  }
  // The empty fourth column takes any spare width, which keeps the three control columns packed at
  // the left.
  grid->setColumnStretch(3, 1);
}

WeightedBox frmSplitScores::Box() const {
  WeightedBox box;
  for (std::size_t k = 1; k <= 5; ++k)
    box.Lines[k] = {cboPercent_[k]->currentText().toStdString(), txtAssignedScore_[k]->text().trimmed().toStdString(),
                    cboNSEWScore_[k]->currentText().toStdString()};
  return box;
}

void frmSplitScores::SetBox(const WeightedBox& box) {
  for (std::size_t k = 1; k <= 5; ++k) {
    ChooseText(cboPercent_[k], box.Lines[k].Percent);
    txtAssignedScore_[k]->setText(Q(box.Lines[k].Score));
    ChooseText(cboNSEWScore_[k], box.Lines[k].Side);
  }
}

void frmSplitScores::ClearBox() {
  WeightedBox box;
  for (std::size_t k = 1; k <= 5; ++k) box.Lines[k] = {"0", "", "Both"};
  SetBox(box);
}

QWidget* frmSplitScores::FirstControl() const { return cboPercent_[1]; }

std::vector<QWidget*> frmSplitScores::Controls() const {
  std::vector<QWidget*> controls;
  for (std::size_t k = 1; k <= 5; ++k) {
    controls.push_back(cboPercent_[k]);
    controls.push_back(txtAssignedScore_[k]);
    controls.push_back(cboNSEWScore_[k]);
  }
  return controls;
}

bool frmSplitScores::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    // Enter, or Escape, goes back to the entry cell; the parts stay as typed for the next "W".
    // Escape must not reach the screen, which it would close.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
      emit Done();
      return true;
    }
  }
  // Any other event, including other keys, goes to the base filter unchanged and so reaches the
  // control.
  return QGroupBox::eventFilter(watched, e);
}

}  // namespace marvolt
