#pragma once
// The button pictures, drawn in code: the dial (BitBtn6 at rest), the stop sign (recording)
// and the pictures of the other bar buttons.
#include <QIcon>

namespace kal::widgets {

QIcon dialPicture();     ///< 24 x 22, a dial with a needle
QIcon stopPicture();     ///< 20 x 20, a red octagon lettered STOP
/// 20 x 20 pictures of BitBtn5 (printer), BitBtn4 (floppy disk), BitBtn3 (open folder),
/// BitBtn2 (spreadsheet grid), BitBtn7 ("i" sign), BitBtn1 (door with an arrow);
/// an empty icon for any other name.
QIcon buttonPicture(const QString &objectName);

} // namespace kal::widgets
