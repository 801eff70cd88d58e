#pragma once
#include <QWidget>

namespace marvolt {

// The splash: centred, above other windows, for two seconds; then done() is emitted.
class frmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit frmSplash(int milliseconds = 2000, QWidget* parent = nullptr);
 signals:
  void done();
};

}  // namespace marvolt
