// Small builders shared by the screens. Every control carries the object name by which the tests
// and the saved layouts find it.
#pragma once

#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QString>

namespace marvolt {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// A button that does not become the default by taking the focus, so Enter stays with the field or
// grid being typed in.
inline QPushButton* Button(const char* name, const char* caption) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

inline QComboBox* List(const char* name, const std::vector<std::string>& entries) {
  auto* c = new QComboBox;
  c->setObjectName(name);
  for (const auto& e : entries) c->addItem(Q(e));
  return c;
}

inline QCheckBox* Tick(const char* name, const char* caption) {
  auto* c = new QCheckBox(caption);
  c->setObjectName(name);
  return c;
}

// The whole numbers from..to, none chosen.
inline QComboBox* NumberList(const char* name, int from, int to) {
  auto* c = new QComboBox;
  c->setObjectName(name);
  for (int v = from; v <= to; ++v) c->addItem(QString::number(v));
  c->setCurrentIndex(-1);
  return c;
}

// The chosen number of a NumberList; 0 when none is chosen.
inline int ComboNumber(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentText().toInt(); }

}  // namespace marvolt
