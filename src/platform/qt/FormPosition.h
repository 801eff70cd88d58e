#pragma once
// All full-size screens share one position (KV FormPosition Left/Top, in twips): each opens
// where the last one stood. Twips convert at 15 per pixel.
class QWidget;

namespace marvolt {

void RestoreFormPosition(QWidget* w);
void StoreFormPosition(const QWidget* w);

}  // namespace marvolt
