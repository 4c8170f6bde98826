#include "widgets/describe.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kal::widgets {

namespace {

class DescribedAccessible : public QAccessibleWidget {
public:
    explicit DescribedAccessible(DescribedWidget *w) : QAccessibleWidget(w) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<const DescribedWidget *>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *describedAccessible(const QString &, QObject *object)
{
    auto *w = qobject_cast<DescribedWidget *>(object);
    return w ? new DescribedAccessible(w) : nullptr;
}

} // namespace

DescribedWidget::DescribedWidget(QWidget *parent) : QWidget(parent)
{
    static const bool installed = (QAccessible::installFactory(describedAccessible), true);
    Q_UNUSED(installed);
}

void DescribedWidget::descriptionChanged()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace kal::widgets
