/*
 * Saves and restores the shared screen position, converting pixels to twips in the KV settings and
 * moving a restored point that lies off the primary screen's free area to its corner; each read
 * and write runs inside Guarded.
 */
#include "platform/qt/FormPosition.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/errors.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {
constexpr double kTwipsPerPixel = 15.0;
}

void RestoreFormPosition(QWidget* w) {
  Guarded("RestoreFormPosition", "modSettings", Where::Module, [&] {
    // A stored Left of 1500 twips becomes pixel 100.
    int x = static_cast<int>(std::lround(ReadSettingReal("KV", "FormPosition", "Left") / kTwipsPerPixel));
    int y = static_cast<int>(std::lround(ReadSettingReal("KV", "FormPosition", "Top") / kTwipsPerPixel));
    // Never open off every screen (a position stored on a larger display).
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      QRect area = s->availableGeometry();
      if (!area.contains(QPoint(x, y))) x = area.left(), y = area.top();
    }
    w->move(x, y);
  });
}

void StoreFormPosition(const QWidget* w) {
  Guarded("StoreFormPosition", "modSettings", Where::Module, [&] {
    // Stored as whole twips, so a window at pixel 100 is saved as 1500.
    WriteSetting("KV", "FormPosition", "Left", std::to_string(static_cast<long>(w->x() * kTwipsPerPixel)));
    WriteSetting("KV", "FormPosition", "Top", std::to_string(static_cast<long>(w->y() * kTwipsPerPixel)));
  });
}

}  // namespace marvolt
