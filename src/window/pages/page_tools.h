#pragma once
// Small helpers the pages share to build their controls.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace kal::window {

/// Gives `widget` its objectName (the name tests find it by) and places it when `geometry` is valid.
template <typename W>
W *placed(W *widget, const char *objectName, const QRect &geometry = {})
{
    widget->setObjectName(QLatin1String(objectName));
    if (geometry.isValid())
        widget->setGeometry(geometry);
    return widget;
}

QFont pixelFont(const QFont &base, int pixels, bool bold = false);
void setTextColor(QWidget *w, const QColor &c);
/// A label sized to its text at `at`.
QLabel *fittedLabel(QWidget *parent, const char *objectName, const QString &text, const QPoint &at);
/// A line field at `geometry` with its caption at `captionAt`, which names it for a screen reader too.
QLineEdit *captionedField(QWidget *parent, const char *labelName, const char *editName, const QString &caption,
                          const QPoint &captionAt, const QRect &geometry);
/// Calls `edited` when a person leaves `edit`, or presses Enter in it, having changed its text.
void whenEdited(QLineEdit *edit, QObject *context, std::function<void()> edited);

} // namespace kal::window
