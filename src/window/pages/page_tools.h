#pragma once
// Small helpers the pages share to build their controls.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace kal::app {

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

} // namespace kal::app
