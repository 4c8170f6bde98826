#include "widgets/describe.h"

#include <QAccessible>
#include <QWidget>

namespace kal::widgets {

void describe(QWidget *w, const QString &text)
{
    if (w->accessibleDescription() == text)
        return;
    w->setAccessibleDescription(text);
    QAccessibleEvent event(w, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace kal::widgets
