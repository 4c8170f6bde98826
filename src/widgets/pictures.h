#pragma once
// The button pictures, drawn in code: the dial (the start button at rest), the stop sign
// (while recording) and the pictures of the other bar buttons.
#include <QIcon>

namespace kal::widgets {

QIcon dialPicture(); ///< 24 x 22, a dial with a needle
QIcon stopPicture(); ///< 20 x 20, a red octagon lettered STOP
/// The 20 x 20 pictures of the other bar buttons.
enum class ButtonPicture { Printer, FloppyDisk, OpenFolder, Spreadsheet, Information, ExitDoor };
QIcon buttonPicture(ButtonPicture which);

} // namespace kal::widgets
