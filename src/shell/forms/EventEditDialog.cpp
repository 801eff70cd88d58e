#include "shell/forms/EventEditDialog.h"

#include "platform/qt/FormPosition.h"
#include "shell/forms/Shell.h"

namespace marvolt {

void EventEditDialog::reject() {
  // While the program ends (or once the screen is on its way out) no question is asked.
  if (leaving_ || Shell::instance().exiting) {
    QDialog::reject();
    return;
  }
  if (!ConfirmCancel()) return;
  Leave(QDialog::Rejected);
}

void EventEditDialog::Leave(int result) {
  StoreFormPosition(this);
  leaving_ = true;
  // Inside a close-box close, done() only hides the dialog and QDialog::closeEvent then accepts
  // the close; from a button, done() ends a modal exec() and close() ends a screen shown without
  // one (deleting it when it is to be deleted on close).
  done(result);
  close();
}

}  // namespace marvolt
