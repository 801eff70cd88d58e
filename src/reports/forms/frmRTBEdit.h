#pragma once
// The rich-text window: shows a text report as it will print ("Printer Preview"), lets the user
// edit and re-format it, saves it as rich text or OpenDocument Text and prints it through the
// print dialog.
#include <QMainWindow>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/RtfWriter.h"

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QTextCharFormat;
class QTextEdit;

namespace marvolt {

class frmRTBEdit : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmRTBEdit(QWidget* parent = nullptr);

  // A report as it will print: its font and size, the page's width for the lines, the window
  // sized to the page. orientation: 1 portrait, 2 landscape, else as the printer is. The caller
  // sets the caption.
  void PrintPreview(const std::filesystem::path& file, const std::string& font, int size, int orientation);
  void PrintPreviewText(const QString& text, const std::string& font, int size, int orientation);
  // A file in Courier New 10, landscape; the caption is the path.
  void PrintText(const std::filesystem::path& file);

  bool changed() const { return changed_; }
  bool isPreview() const { return preview_; }
  // The text and its formatting, as rich text paragraphs.
  std::vector<RtfParagraph> Paragraphs() const;

  void mnuNew_Click();
  void mnuOpen_Click();
  void mnuSaveAs_Click();
  void mnuPrint_Click();
  void mnuFind_Click();
  void mnuClose_Click();
  void mnuExit_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QAction* Action(const char* name, const QString& caption, bool checkable = false);
  void Load(const QString& text);
  void SetWholeFont(const std::string& font, int size);
  void FollowSelection();
  void ShowLineNumber();
  void MergeFormat(const QTextCharFormat& f);
  // "Would you like to save your changes?"; false when the save was wanted and cancelled.
  bool AskToSave();
  void RestorePosition();
  void StorePosition();

  QTextEdit* rtfText_;
  QFontComboBox* cboFont_;
  QComboBox* cboSize_;
  QAction *mnuBold_, *mnuItalic_, *mnuUnderline_, *mnuAllCaps_, *mnuAlignLeft_, *mnuCenter_, *mnuAlignRight_;
  QLabel* lblStatus_;
  bool changed_ = false;
  bool preview_ = false;
  bool loading_ = false;
  int orientation_ = 0;
  std::string previewFont_;  // the report's printer font and size, in preview
  int previewSize_ = 10;
  QString lastFind_;
};

}  // namespace marvolt
