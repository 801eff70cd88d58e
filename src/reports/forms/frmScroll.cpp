/*
 * Runs a report file in a borderless, self-scrolling window. Navigate loads the file as plain text
 * or HTML, fits plain text to the window's width and starts the timer with a pause at the top.
 * Each timer tick in Tick either ends a pause or moves the view down by one step. At the bottom it
 * pauses, jumps back to the top and pauses again, then repeats. A resize refits the font, and
 * Escape closes the window.
 */
#include "reports/forms/frmScroll.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/errors.h"
#include "reports/forms/frmBrowser.h"

namespace marvolt {

frmScroll::frmScroll(const Viewer::ScrollTiming& timing, QWidget* parent) : QWidget(parent), timing_(timing) {
  setObjectName("frmScroll");
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);  // the browser fills the window less a small border
  txtScroll_ = new QTextBrowser;
  txtScroll_->setObjectName("txtScroll");
  txtScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtScroll_->setFrameShape(QFrame::NoFrame);
  layout->addWidget(txtScroll_);
  connect(&timer_, &QTimer::timeout, this, &frmScroll::Tick);
  resize(1000, 700);
}

void frmScroll::Navigate(const std::filesystem::path& file) {
  Guarded("Navigate", "frmScroll", Where::Form, [&] {
    setWindowTitle(QString::fromStdString(file.string()));
    QString text = ReadShownText(file);
    const QString head = text.left(200).trimmed().toLower();
    // Only text beginning with a doctype or html tag, after leading blanks, is shown as HTML;
    // anything else is shown as plain text.
    plain_ = !(head.startsWith("<!doctype") || head.startsWith("<html"));
    if (plain_) {
      text.remove('\r');
      // The widest trimmed line sets the font size in FitText. Starting at 1 keeps the divisor at
      // least 2.
      longestLine_ = 1;
      for (const QString& line : text.split('\n')) longestLine_ = std::max<int>(longestLine_, line.trimmed().size());
      txtScroll_->setPlainText(text);
    } else {
      // Relative images and links in the page resolve against the report's own folder.
      txtScroll_->setSearchPaths({QString::fromStdString(file.parent_path().string())});
      txtScroll_->setHtml(text);
    }
    FitText();
    txtScroll_->verticalScrollBar()->setValue(0);
    // A pause at the top before the first step.
    paused_ = true;
    atBottom_ = false;
    timer_.start(timing_.pauseMs);
  });
}

void frmScroll::FitText() {
  if (!plain_) return;
  // The text fills the window's width: font size = width / (longest line + 1) x 1.6 pixels.
  QFont f("Courier New");
  f.setStyleHint(QFont::TypeWriter);
  f.setBold(true);
  // For a viewport 1000 pixels wide and a longest line of 79 characters, 1000 × 1.6 / 80 gives 20
  // pixels. Narrow windows are held at 8 pixels.
  f.setPixelSize(std::max(8, static_cast<int>(txtScroll_->viewport()->width() * 1.6 / (longestLine_ + 1))));
  txtScroll_->setFont(f);
}

int frmScroll::position() const { return txtScroll_->verticalScrollBar()->value(); }

void frmScroll::Tick() {
  QScrollBar* bar = txtScroll_->verticalScrollBar();
  // A tick that ends a pause switches the repeating timer back to the step interval, or, after the
  // bottom, jumps to the top and starts a new pause.
  if (paused_) {
    paused_ = false;
    if (atBottom_) {
      // Back to the top, and a pause there before scrolling again.
      atBottom_ = false;
      bar->setValue(0);
      paused_ = true;
      timer_.start(timing_.pauseMs);
      return;
    }
    timer_.start(timing_.intervalMs);
    return;
  }
  if (bar->value() >= bar->maximum()) {
    atBottom_ = true;
    paused_ = true;
    timer_.start(timing_.pauseMs);
    return;
  }
  // The scroll bar clamps the value at its maximum, so the next tick sees the bottom and starts
  // the pause.
  bar->setValue(bar->value() + timing_.stepPixels);
}

void frmScroll::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmScroll::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FitText();
}

}  // namespace marvolt
