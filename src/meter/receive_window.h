#pragma once
// The receive window: the newest received characters, at most 54.
#include <QByteArray>

namespace kal::meter {

constexpr qsizetype ReceiveWindowSize = 54;

/// Appends a chunk and trims the front: at least one character goes per chunk,
/// so the window keeps its last min(L - 1, 54) characters, L the length after appending.
void appendToReceiveWindow(QByteArray &rxText, const char *data, qsizetype size);

} // namespace kal::meter
