#pragma once
// Finds a window's control by its objectName, as a person's tool finds it by what it shows.
#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QTest>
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

/// A person opens «Прибор» and picks the entry that shows `title`.
inline void pickMeter(const QObject &window, const QString &title)
{
    auto *box = control<QComboBox>(window, "ComboBoxMeter");
    const int index = box->findText(title);
    QVERIFY2(index >= 0, qPrintable(title));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

/// The text a label of `window` shows.
inline QString shownText(const QObject &window, const char *objectName)
{
    return control<QLabel>(window, objectName)->text();
}

} // namespace kal::test
