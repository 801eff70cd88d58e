#pragma once
// "Enter Scores": travellers typed line by line from the keyboard. The entry cell hands every key
// to the score-entry rules (modScoreEntry); each accepted entry is saved before the next key is
// handled, and the board is match-pointed again and shown.
#include <QDialog>
#include <string>
#include <vector>

#include "scoring/modScoreDisplay.h"
#include "scoring/modScoreEntry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace marvolt {

class frmSplitScores;

class frmScores : public QDialog {
  Q_OBJECT

 public:
  // Works on Events(CurrentEvent()).
  explicit frmScores(QWidget* parent = nullptr);

  // The component event, board and shown line (1-based) the entry cell is on.
  int SectionEvent() const { return section_; }
  int CurrentBoard() const { return board_; }
  int CurrentLine() const { return line_; }
  void SetCurrentLine(int line);
  void ChooseBoard(int board);

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Load();
  void FillSessions();
  void cboSession_Click();
  void cmdPrintBoard_Click();
  void FillSections();
  void cboSection_Click();
  void FillBoards();
  void UpdateBoard();
  void ShowLineDetails();
  bool txtScore_KeyPress(int key, const QString& text, Qt::KeyboardModifiers modifiers);
  void EnterCell();
  void AfterStored();
  void MoveLine(int step);
  void msgTraveller_Click(int row, int column);
  void OverwritePlayer(int row, Seat seat);
  void cmdClearScores_Click();
  void cmdHelp_Click();
  void StoreOnLeaving();
  ScoreEntryOptions EntryOptions() const;
  std::string PlayerName(int player) const;
  int ShownLineOfRow(int row) const;

  int section_ = 0;  // the component event shown
  int board_ = 0;
  int line_ = 1;
  std::vector<int> sectionEvents_;
  std::vector<int> rows_;  // the stored row of each shown line
  std::vector<std::string> names_;  // the section's players, by number
  ScoreEntryState state_;
  bool stored_ = false;

  QComboBox* cboSession_;
  QComboBox* cboSection_;
  QTableWidget* msgInfo_;
  QTreeWidget* lstBoards_;
  QTableWidget* msgTraveller_;
  QLabel* lblLine_;
  QLineEdit* txtScore_;
  QCheckBox* chkAutoBoard_;
  QCheckBox* chkPrompt_;
  QCheckBox* chkNoTrailZeros_;
  QCheckBox* chkOmitVulCheck_;
  QCheckBox* chkNSOrder_;
  QCheckBox* chkUStyle_;
  frmSplitScores* fraSplitScores_;
  QPushButton* cmdClearScores_;
  QPushButton* cmdPrintBoard_;
  QPushButton* cmdHelp_;
  QPushButton* cmdReturn_;
  QDialog* frmHelp_ = nullptr;
};

}  // namespace marvolt
