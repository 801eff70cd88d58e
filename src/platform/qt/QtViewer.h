/*
 * Declares the Qt viewer, which owns at most one text viewer, one browser window and one scroll
 * window at a time. Each is tracked by a QPointer that reads null once its window deletes itself.
 */
#pragma once
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/viewer.h"
#include "reports/forms/frmBrowser.h"
#include "reports/forms/frmScroll.h"

namespace marvolt {

class QtViewer : public Viewer {
 public:
  void OpenDefault(const std::filesystem::path& file) override;
  // The program's text viewer: the text in the given font, with "Save" and "Print".
  void OpenTextViewer(const std::filesystem::path& file, const std::string& font, int size) override;
  void CloseTextViewer() override;
  void OpenBrowserWindow(const std::filesystem::path& file) override;
  void OpenScrollWindow(const std::filesystem::path& file, const ScrollTiming& timing) override;

  // These accessors return null when the window has not been made yet or has been closed.
  QPlainTextEdit* textViewer() const { return text_; }
  QWidget* textWindow() const { return window_; }
  frmBrowser* browser() const { return browser_; }
  frmScroll* scroller() const { return scroll_; }

 private:
  QPointer<QWidget> window_;
  QPointer<QPlainTextEdit> text_;
  QPointer<frmBrowser> browser_;
  QPointer<frmScroll> scroll_;
  // The file shown in the text viewer, which the Save and Print buttons read.
  std::filesystem::path file_;
};

}  // namespace marvolt
