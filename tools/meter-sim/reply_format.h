#pragma once
// The meter's reply lines: 11 ASCII bytes, an 8-character value field, a unit letter, CR, LF.
#include <QByteArray>

namespace kal::metersim {

constexpr int FieldWidth = 8;
constexpr int LineLength = 11;

/// How a positive value starts: '+', a blank, or straight with its digits.
enum class SignStyle { Plus, Blank, None };

/// `value` in exactly `width` characters: its sign ('-' always), digits and a '.', with as
/// many decimals as fit. Values too large for the width are clamped to the largest that fits.
QByteArray valueField(double value, int width, SignStyle style);

/// One reply line. An alternating reading starts with 'A' and has 7 unsigned characters for its value.
QByteArray replyLine(double value, char unit, bool alternating, SignStyle style);

/// The overload mark: a line ending in "OL" CR LF.
QByteArray overloadLine();

/// A line whose field the program cannot convert (two decimal points).
QByteArray malformedLine(char unit);

} // namespace kal::metersim
