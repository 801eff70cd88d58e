#pragma once
// An edit screen opened from the event menu (names, properties, prizes, links, details). Its
// Cancel button, Escape and the window's close box are one way out: the screen's own question is
// asked first and, on Yes, the dialog is finished and closed, so the menu that opened it comes
// back. Leaving by the screen's own buttons (OK, Return) goes through Leave().
#include <QDialog>

namespace marvolt {

class EventEditDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

  // Cancel, Escape and the close box (QDialog::closeEvent calls reject while the screen shows).
  void reject() override;

 protected:
  // The screen's Cancel: its question and the undo of its edits. False keeps the screen open.
  virtual bool ConfirmCancel() { return true; }
  // Stores the window position, finishes the dialog with result and closes it.
  void Leave(int result);

 private:
  bool leaving_ = false;
};

}  // namespace marvolt
