#pragma once
// Finds a screen's control by its control name, as a user would see it; a missing control ends
// the test program at once with the name that was looked for.
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace marvolt::test {

template <class T>
T* Control(QObject& form, const QString& name) {
  T* w = form.findChild<T*>(name);
  if (!w) qFatal("control %s missing", qPrintable(name));
  return w;
}

template <class T>
T* Control(QObject* form, const QString& name) {
  return Control<T>(*form, name);
}

}  // namespace marvolt::test
