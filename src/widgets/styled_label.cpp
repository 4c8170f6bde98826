#include "widgets/styled_label.h"

namespace kal::widgets {

StyledLabel::StyledLabel(const QString &text, int pixelHeight, QWidget *parent) : QLabel(parent)
{
    QFont face = font();
    face.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    face.setPixelSize(pixelHeight);
    setFont(face);

    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0xFF, 0xFD, 0xD0)); // cream
    setPalette(colours);
    setText(text);
}

} // namespace kal::widgets
