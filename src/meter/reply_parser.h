#pragma once
// Turns the receive window into the current reading. Pure functions, no state.
#include "measure/reading.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace kal::meter {

enum class ReplyKind {
    Overload,      ///< "OL" CR LF stands somewhere in the window
    NoLine,        ///< no qualifying reply line: nothing changes
    Reading,       ///< a line whose field converted: value is valid
    Unconvertible, ///< a line whose field failed to convert: only the headings change
};

struct Reply {
    ReplyKind kind = ReplyKind::NoLine;
    QString field;            ///< F as built: AC mark dropped, "." -> ",", leading zero inserted
    char unit = 0;            ///< unit letter U
    bool alternating = false; ///< the field began with "A"
    double value = 0;         ///< the number of F (Reading only)
};

/// One parse step over a copy of the window.
Reply parseReply(const QByteArray &window);

/// The strict conversion: blanks, sign, digits, comma, digits, exponent, blanks; nothing else.
/// Values too large for a double fail.
std::optional<double> convertField(const QString &field);

/// What a reply's unit letter measures: the quantity, its AC/DC flag, the unit and its prefix
/// ('O' is kΩ, 'N' nF); none for an unknown letter.
std::optional<measure::Reading> quantityOfReply(char unit, bool alternating);

} // namespace kal::meter
