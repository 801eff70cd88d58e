#pragma once
// The program's browser window: an HTML report (or a text report, shown as text) with "Save", "Page Setup", "Print Preview",
// "Print" and a "Font Size" choice that zooms the page. Its caption is the file's path.
#include <QFont>
#include <QWidget>
#include <filesystem>

class QComboBox;
class QTextBrowser;

namespace marvolt {

// A report file as text: UTF-8 when it is, else Windows-1252 (as reports are written).
QString ReadShownText(const std::filesystem::path& file);
// A file the browser window shows as plain text (monospaced, its own line breaks), not as a page.
bool IsTextReport(const std::filesystem::path& file);

class frmBrowser : public QWidget {
  Q_OBJECT

 public:
  explicit frmBrowser(QWidget* parent = nullptr);
  void Navigate(const std::filesystem::path& file);
  // "Smallest" to "Largest": the zoom steps from the page's own sizes ("Medium").
  static const QStringList& FontSizes();

 private:
  void cmdSave_Click();
  void cmdPageSetup_Click();
  void cmdPrintPreview_Click();
  void cmdPrint_Click();
  void cboFontSize_Click(int index);

  std::filesystem::path file_;
  QTextBrowser* txtBrowser_;
  QComboBox* cboFontSize_;
  int zoom_ = 0;
  QFont pageFont_;  // the window's font at "Medium", before any zoom
};

}  // namespace marvolt
