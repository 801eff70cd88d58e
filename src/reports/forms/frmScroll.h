#pragma once
// The scrolling window for a display screen: borderless, the report sized to the window's width,
// scrolled down step by step, paused at the bottom, returned to the top and paused, round and
// round until it is closed (Escape).
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "platform/viewer.h"

class QTextBrowser;

namespace marvolt {

class frmScroll : public QWidget {
  Q_OBJECT

 public:
  explicit frmScroll(const Viewer::ScrollTiming& timing, QWidget* parent = nullptr);
  void Navigate(const std::filesystem::path& file);
  // One step of the scroll: down by the step, or at the bottom a pause and then back to the top.
  void Tick();
  bool paused() const { return paused_; }
  int position() const;
  QTimer& timer() { return timer_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void FitText();
  Viewer::ScrollTiming timing_;
  QTextBrowser* txtScroll_;
  QTimer timer_;
  bool paused_ = false;
  bool atBottom_ = false;
  bool plain_ = false;
  int longestLine_ = 80;
};

}  // namespace marvolt
