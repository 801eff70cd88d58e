#pragma once
// The progress service on Qt: a progress bar with a Cancel button over the screen that started
// the work. Between steps the window keeps repainting and answering.
#include <QPointer>
#include <QProgressDialog>

#include "platform/progress.h"

namespace marvolt {

class QtProgress : public Progress {
 public:
  bool Step(const std::string& title, int done, int total) override;
  void Finish() override;

  // The bar while work runs (for tests), else null.
  QProgressDialog* dialog() const { return dialog_; }

 private:
  QPointer<QProgressDialog> dialog_;
};

}  // namespace marvolt
