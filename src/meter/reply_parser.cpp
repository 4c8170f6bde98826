#include "meter/reply_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kal::meter {

namespace {

constexpr qsizetype LineLength = 11; // 8-character field, unit letter, CR, LF
constexpr qsizetype FieldLength = 8;
constexpr qsizetype CrOffset = 9; // where CR stands in a line, 0-based

const QByteArray CrLf("\r\n");
const QByteArray OverloadMark("OL\r\n");

/// Start of the line a step takes, or -1. Mirrors the trim of the front: one character
/// always goes, then more while the first CR LF of the rest is not at the line's CR offset.
qsizetype lineStart(const QByteArray &window)
{
    qsizetype start = 1;
    while (window.size() - start >= LineLength && window.indexOf(CrLf, start) != start + CrOffset)
        ++start;
    return window.size() - start >= LineLength ? start : -1;
}

/// The field as shown: the AC mark goes, "." becomes ",", a bare comma gets its zero.
QString normalisedField(QString field, bool &alternating)
{
    alternating = field.startsWith(QLatin1Char('A'));
    if (alternating)
        field.remove(0, 1);
    field.replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype comma = field.indexOf(QLatin1Char(','));
    if (comma == 0)
        field.insert(0, QLatin1Char('0'));
    else if (comma >= 1 && (field[comma - 1] == QLatin1Char('+') || field[comma - 1] == QLatin1Char('-')))
        field.insert(comma, QLatin1Char('0'));
    return field;
}

/// Cursor over a field text for the strict number syntax.
class Scanner {
public:
    explicit Scanner(const QString &text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    bool take(char c)
    {
        if (atEnd() || text_[pos_] != QLatin1Char(c))
            return false;
        ++pos_;
        return true;
    }
    /// An optional "+" or "-"; a "-" is appended to `out`. True for "-".
    bool takeSign(std::string &out)
    {
        if (take('-')) {
            out += '-';
            return true;
        }
        take('+');
        return false;
    }
    void skipBlanks()
    {
        while (take(' ')) {
        }
    }
    /// Appends a run of ASCII digits to `out`; returns its length.
    qsizetype takeDigits(std::string &out)
    {
        const qsizetype begin = pos_;
        while (!atEnd() && text_[pos_] >= QLatin1Char('0') && text_[pos_] <= QLatin1Char('9'))
            out += static_cast<char>(text_[pos_++].unicode());
        return pos_ - begin;
    }

private:
    const QString &text_;
    qsizetype pos_ = 0;
};

/// The number in plain ASCII form ("-12.5e3"), or empty when the text breaks the syntax.
/// `leadExponent` receives the power of ten of the first significant digit, so that a
/// value out of a double's reach can be told apart as too large or too small.
std::string canonicalNumber(const QString &text, long long &leadExponent)
{
    Scanner in(text);
    std::string number;
    in.skipBlanks();
    in.takeSign(number);
    std::string intDigits, fracDigits;
    const qsizetype intRun = in.takeDigits(intDigits);
    const bool comma = in.take(',');
    const qsizetype fracRun = comma ? in.takeDigits(fracDigits) : 0;
    if (intRun == 0 && !comma && fracRun == 0)
        return {};
    number += (intDigits.empty() ? std::string("0") : intDigits) + '.' + fracDigits;

    long long exponent = 0;
    if (in.take('E') || in.take('e')) {
        std::string expText;
        const bool negative = in.takeSign(expText);
        std::string expDigits;
        if (in.takeDigits(expDigits) == 0)
            return {};
        for (char d : expDigits) // saturates far beyond any double's decimal reach
            exponent = std::min(exponent * 10 + (d - '0'), 1'000'000'000'000LL);
        if (negative)
            exponent = -exponent;
        number += 'e' + std::to_string(exponent);
    }
    in.skipBlanks();
    if (!in.atEnd())
        return {};

    const std::string digits = intDigits + fracDigits;
    const auto firstSignificant = digits.find_first_not_of('0');
    leadExponent = firstSignificant == std::string::npos ? 0
                                                         : exponent + static_cast<long long>(intDigits.size()) - 1
                                                               - static_cast<long long>(firstSignificant);
    return number;
}

} // namespace

std::optional<double> convertField(const QString &field)
{
    long long leadExponent = 0;
    const std::string number = canonicalNumber(field, leadExponent);
    if (number.empty())
        return std::nullopt;
    double value = 0;
    const auto error = std::from_chars(number.data(), number.data() + number.size(), value).ec;
    if (error == std::errc::result_out_of_range && leadExponent < 0)
        return std::copysign(0.0, number.front() == '-' ? -1.0 : 1.0); // too small: rounds to zero
    if (error != std::errc())
        return std::nullopt;
    return value;
}

Reply parseReply(const QByteArray &window)
{
    Reply reply;
    if (window.contains(OverloadMark)) {
        reply.kind = ReplyKind::Overload;
        return reply;
    }
    const qsizetype start = lineStart(window);
    if (start < 0)
        return reply;

    reply.field = normalisedField(QString::fromLatin1(window.mid(start, FieldLength)), reply.alternating);
    reply.unit = window.at(start + FieldLength);
    const std::optional<double> value = convertField(reply.field);
    reply.kind = value ? ReplyKind::Reading : ReplyKind::Unconvertible;
    reply.value = value.value_or(0.0);
    return reply;
}

std::optional<measure::Reading> quantityOfReply(char unit, bool alternating)
{
    using measure::Quantity;
    using measure::Unit;
    const quint32 acOrDc = alternating ? measure::Flag::Ac : measure::Flag::Dc;
    measure::Reading reading;
    switch (unit) {
    case 'V':
        reading.quantity = Quantity::Voltage;
        reading.unit = Unit::Volt;
        reading.flags = acOrDc;
        break;
    case 'A':
        reading.quantity = Quantity::Current;
        reading.unit = Unit::Ampere;
        reading.flags = acOrDc;
        break;
    case 'O':
        reading.quantity = Quantity::Resistance;
        reading.unit = Unit::Ohm;
        reading.exponent = 3;
        break;
    case 'Z':
        reading.quantity = Quantity::Frequency;
        reading.unit = Unit::Hertz;
        reading.exponent = 3;
        break;
    case 'N':
        reading.quantity = Quantity::Capacitance;
        reading.unit = Unit::Farad;
        reading.exponent = -9;
        break;
    default:
        return std::nullopt;
    }
    return reading;
}

} // namespace kal::meter
