#include "window/retranslate.h"

#include "window/translations.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolTip>
#include <QWidget>

namespace kal::window {

namespace {

template <typename Get, typename Set>
void renew(Get get, Set set)
{
    const QString shown = get();
    if (shown.isEmpty())
        return;
    const QString made = retranslated(shown);
    if (made != shown)
        set(made);
}

void retranslateWidget(QWidget *w)
{
    renew([w] { return w->windowTitle(); }, [w](const QString &t) { w->setWindowTitle(t); });
    renew([w] { return w->toolTip(); }, [w](const QString &t) { w->setToolTip(t); });
    renew([w] { return w->accessibleName(); }, [w](const QString &t) { w->setAccessibleName(t); });
    renew([w] { return w->accessibleDescription(); }, [w](const QString &t) { w->setAccessibleDescription(t); });
    if (auto *label = qobject_cast<QLabel *>(w))
        renew([label] { return label->text(); }, [label](const QString &t) { label->setText(t); });
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        renew([button] { return button->text(); }, [button](const QString &t) { button->setText(t); });
    if (auto *box = qobject_cast<QGroupBox *>(w))
        renew([box] { return box->title(); }, [box](const QString &t) { box->setTitle(t); });
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        renew([edit] { return edit->placeholderText(); }, [edit](const QString &t) { edit->setPlaceholderText(t); });
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            renew([combo, i] { return combo->itemText(i); },
                  [combo, i](const QString &t) { combo->setItemText(i, t); });
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            renew([tabs, i] { return tabs->tabText(i); }, [tabs, i](const QString &t) { tabs->setTabText(i, t); });
            renew([tabs, i] { return tabs->tabToolTip(i); },
                  [tabs, i](const QString &t) { tabs->setTabToolTip(i, t); });
        }
    }
}

} // namespace

void retranslateTexts(QWidget *root)
{
    retranslateWidget(root);
    for (QWidget *w : root->findChildren<QWidget *>())
        retranslateWidget(w);
}

LanguageFollower::LanguageFollower(QWidget *window) : QObject(window)
{
    window->installEventFilter(this);
}

bool LanguageFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched->isWidgetType()) {
        retranslateTexts(static_cast<QWidget *>(watched));
        // A tooltip open at the moment is a window of its own: shown again in the new language.
        if (QToolTip::isVisible()) {
            const QString made = retranslated(QToolTip::text());
            if (made != QToolTip::text())
                QToolTip::showText(QCursor::pos(), made);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kal::window
