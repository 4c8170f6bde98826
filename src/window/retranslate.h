#pragma once
// A language change reaches every text a window shows: each caption, tooltip, placeholder, accessible
// name, tab title and box entry that was made through translate() is made again in the new language.
// Texts with arguments filled in (a count, a file name, a reading) are their owners' to make again.
#include <QObject>

class QWidget;

namespace kal::window {

/// Makes again, in the language installed now, every text of `root` and its descendants that was made
/// through translate().
void retranslateTexts(QWidget *root);

/// Watches `window` for QEvent::LanguageChange and retranslates its texts then.
class LanguageFollower : public QObject {
    Q_OBJECT
public:
    explicit LanguageFollower(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kal::window
