#pragma once
// The button pictures, drawn in code: the dial (BitBtn6 at rest) and the stop sign (recording).
#include <QIcon>

namespace kal::widgets {

QIcon dialPicture();     ///< 24 x 22, a dial with a needle
QIcon stopPicture();     ///< 20 x 20, a red octagon lettered STOP
QIcon buttonPicture(const QString &objectName); ///< pictures of the other bar buttons

} // namespace kal::widgets
