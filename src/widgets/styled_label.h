#pragma once
// A label in cream letters on the instrument panel's dark face.
#include <QLabel>

namespace kal::widgets {

class StyledLabel : public QLabel {
    Q_OBJECT
public:
    StyledLabel(const QString &text, int pixelHeight, QWidget *parent = nullptr);
};

} // namespace kal::widgets
