#pragma once
// Texts in the ANSI code page of the Russian system (Windows-1251), one byte per character.
#include <QByteArray>
#include <QString>

namespace kal::files {

/// Windows-1251 bytes of `text`; a character the code page lacks becomes '?'.
QByteArray toAnsi(const QString &text);

} // namespace kal::files
