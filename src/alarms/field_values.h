#pragma once
// The numbers typed into the alarm and start fields: a decimal comma or point, blanks around ignored.
#include <QString>

#include <optional>

namespace kal::alarms {

/// The longest span a seconds field takes: a day, which keeps every span in nanoseconds far from overflow.
inline constexpr double MaxFieldSeconds = 86'400;

/// The finite number the text holds, with a decimal comma or point; nothing when it holds no such number.
/// An empty text holds no number either; callers that read empty as "off" check for it first.
std::optional<double> decimalFromText(const QString &text);

/// Seconds from a field named `caption`: empty is 0; throws kal::UserError naming the field when the text
/// is not a number, is negative or is longer than MaxFieldSeconds.
double secondsFromField(const QString &text, const QString &caption);

} // namespace kal::alarms
