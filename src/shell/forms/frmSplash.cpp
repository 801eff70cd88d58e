#include "shell/forms/frmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/modStartup.h"

namespace marvolt {

frmSplash::frmSplash(int milliseconds, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(48, 36, 48, 36);
  auto label = [&](const char* name, const QString& text, int extra, bool bold) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + extra);
    f.setBold(bold);
    l->setFont(f);
    layout->addWidget(l);
  };
  label("lblProduct", "Marvolt Individual", 12, true);
  label("lblSupplier", "Supplied by Zeltan", 2, false);
  label("lblVersion", "Version " + QString::fromStdString(VersionText()), 0, false);
  // Chosen by object name: a style sheet knows a class only by its full name with the namespace
  // (marvolt--frmSplash), and a plain widget paints a style-sheet background only when asked to.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet("#frmSplash { background: #1f3b5c; } QLabel { color: white; }");
  adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  QTimer::singleShot(milliseconds, this, [this] {
    emit done();
    close();
  });
}

}  // namespace marvolt
