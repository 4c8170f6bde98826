#pragma once
// Tells accessibility tools what a widget shows now.
#include <QString>

class QWidget;

namespace kal::widgets {

/// Sets `w`'s accessible description to `text` and announces the change (nothing when equal).
void describe(QWidget *w, const QString &text);

} // namespace kal::widgets
