#include "meter/receive_window.h"

#include <algorithm>

namespace kal::meter {

void appendToReceiveWindow(QByteArray &rxText, const char *data, qsizetype size)
{
    rxText.append(data, size);
    const qsizetype length = rxText.size();
    const qsizetype keep = std::min(std::max<qsizetype>(length - 1, 0), ReceiveWindowSize);
    rxText.remove(0, length - keep);
}

} // namespace kal::meter
