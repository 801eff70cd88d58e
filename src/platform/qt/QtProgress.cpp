#include "platform/qt/QtProgress.h"

#include <QApplication>

#include "platform/dialogs.h"

namespace marvolt {

bool QtProgress::Step(const std::string& title, int done, int total) {
  if (!dialog_) {
    dialog_ = new QProgressDialog(QString::fromStdString(title) + "...", "Cancel", 0, total,
                                  QApplication::activeWindow());
    dialog_->setObjectName("progress");
    dialog_->setWindowTitle(kProgramTitle);
    // Modal: nothing else may start while the work runs between two steps.
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    dialog_->show();  // at once: solving a batch takes seconds
  }
  dialog_->setMaximum(total);
  dialog_->setLabelText(QString::fromStdString(title) + ": " + QString::number(done) + " of " + QString::number(total));
  // setValue of a modal bar also lets the application repaint and see a click on Cancel.
  dialog_->setValue(done);
  QApplication::processEvents();
  return !dialog_->wasCanceled();
}

void QtProgress::Finish() {
  if (dialog_) dialog_->deleteLater();
  dialog_ = nullptr;
}

}  // namespace marvolt
