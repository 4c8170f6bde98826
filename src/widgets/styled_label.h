#pragma once
// A label in cream letters on the instrument panel's dark face.
#include <QLabel>

namespace kal::widgets {

class StyledLabel : public QLabel {
    Q_OBJECT
public:
    StyledLabel(const QString &text, int pixelHeight, QWidget *parent = nullptr);

    /// Shows `text` and keeps the accessible description equal to it: the window names the
    /// label by its objectName, so the description is where a screen reader finds the text.
    void setText(const QString &text);
};

} // namespace kal::widgets
