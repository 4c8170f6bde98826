#include "window/pages/page_tools.h"

#include <QLabel>

namespace kal::app {

QFont pixelFont(const QFont &base, int pixels, bool bold)
{
    QFont f = base;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void setTextColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

QLabel *fittedLabel(QWidget *parent, const char *objectName, const QString &text, const QPoint &at)
{
    auto *l = placed(new QLabel(text, parent), objectName);
    l->move(at);
    l->adjustSize();
    return l;
}

} // namespace kal::app
