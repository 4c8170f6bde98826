#pragma once
// Finds a window's control by its objectName, as a person's tool finds it by what it shows.
#include <QObject>
#include <QtGlobal>

namespace kal::test {

/// The child of `window` named `objectName`; a missing control ends the test run at once.
template <typename T = QObject>
T *control(const QObject &window, const char *objectName)
{
    T *found = window.findChild<T *>(QLatin1String(objectName));
    if (!found)
        qFatal("no control named %s", objectName);
    return found;
}

} // namespace kal::test
