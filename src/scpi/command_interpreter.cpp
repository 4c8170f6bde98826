#include "scpi/command_interpreter.h"

#include "scpi/function_words.h"

#include <QByteArrayList>
#include <QString>

#include <cctype>
#include <charconv>
#include <cmath>

namespace kal::scpi {
namespace {

enum class Action { Identify, ClearStatus, Value, Function, NextError };

struct Command {
    const char *pattern; // SCPI's notation: the capitals are the short form
    Action action;
};

constexpr Command commands[] = {
    {"*IDN?", Action::Identify},
    {"*CLS", Action::ClearStatus},
    {"READ?", Action::Value},
    {"MEASure?", Action::Value},
    {"FETCh?", Action::Value},
    {"CONFigure?", Action::Function},
    {"SYSTem:ERRor?", Action::NextError},
    {"SYSTem:ERRor:NEXT?", Action::NextError},
};

// SCPI's values for what a number cannot say.
constexpr char OverloadValue[] = "9.9E37";
constexpr char NegativeOverloadValue[] = "-9.9E37";
constexpr char NotANumberValue[] = "9.91E37";

bool wordMatches(const QByteArray &word, const QByteArray &mnemonic)
{
    qsizetype shortLength = 0;
    while (shortLength < mnemonic.size() && !std::islower(static_cast<unsigned char>(mnemonic[shortLength])))
        ++shortLength;
    return word.compare(mnemonic, Qt::CaseInsensitive) == 0
           || word.compare(mnemonic.left(shortLength), Qt::CaseInsensitive) == 0;
}

bool headerMatches(QByteArray header, QByteArray pattern)
{
    if (header.startsWith(':'))
        header.remove(0, 1);
    if (header.endsWith('?') != pattern.endsWith('?'))
        return false;
    if (pattern.endsWith('?')) {
        header.chop(1);
        pattern.chop(1);
    }
    const QByteArrayList words = header.split(':');
    const QByteArrayList mnemonics = pattern.split(':');
    if (words.size() != mnemonics.size())
        return false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!wordMatches(words[i], mnemonics[i]))
            return false;
    }
    return true;
}

std::optional<Action> actionOf(const QByteArray &header)
{
    for (const Command &command : commands) {
        if (headerMatches(header, command.pattern))
            return command.action;
    }
    return std::nullopt;
}

// *IDN? answers four comma-separated fields on one line, so the model may break none of them.
QByteArray identityField(const QString &text)
{
    QString field = text;
    for (QChar &c : field) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u',' || c == u';' || c == u'"')
            c = u' ';
    }
    return field.toUtf8();
}

// IEEE 488.2 answers are 7-bit ASCII, and VISA clients decode them as ASCII unless told otherwise:
// every character beyond it leaves as one '?', whatever part of an answer carried it.
QByteArray asciiAnswer(const QByteArray &utf8)
{
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return utf8;
    QByteArray answer;
    for (const char32_t c : QString::fromUtf8(utf8).toUcs4())
        answer.append(c < 0x80 ? char(c) : '?');
    return answer;
}

QByteArray identity(const MeterState &meter)
{
    return "KALINTOR," + identityField(meter.model) + ",0," KALINTOR_VERSION;
}

QByteArray valueText(const MeterState &meter)
{
    const double value = meter.value;
    if (meter.overloaded)
        return OverloadValue;
    if (std::isnan(value))
        return NotANumberValue;
    if (std::isinf(value))
        return value > 0 ? OverloadValue : NegativeOverloadValue;
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QByteArray(text, result.ptr - text);
}

} // namespace

std::optional<QByteArray> CommandInterpreter::execute(QByteArrayView line, const MeterState &meter)
{
    QByteArrayList answers;
    for (const QByteArray &unit : line.toByteArray().split(';')) {
        const QByteArray header = unit.trimmed();
        if (header.isEmpty())
            continue;
        if (std::optional<QByteArray> answer = run(header, meter))
            answers.append(*answer);
    }
    if (answers.isEmpty())
        return std::nullopt;
    return asciiAnswer(answers.join(';'));
}

std::optional<QByteArray> CommandInterpreter::run(const QByteArray &header, const MeterState &meter)
{
    const std::optional<Action> action = actionOf(header);
    if (!action) {
        queue({-113, "Undefined header"});
        return std::nullopt;
    }
    switch (*action) {
    case Action::Identify:
        return identity(meter);
    case Action::ClearStatus:
        errors_.clear();
        return std::nullopt;
    case Action::Value:
        return valueText(meter);
    case Action::Function:
        return '"' + functionWords(meter.quantity, meter.flags) + '"';
    case Action::NextError:
        return takeError();
    }
    return std::nullopt;
}

void CommandInterpreter::queue(Error error)
{
    if (errors_.size() < ErrorQueueSize)
        errors_.push_back(error);
    else
        errors_.back() = {-350, "Queue overflow"};
}

QByteArray CommandInterpreter::takeError()
{
    Error oldest{0, "No error"};
    if (!errors_.empty()) {
        oldest = errors_.front();
        errors_.pop_front();
    }
    return QByteArray::number(oldest.code) + ",\"" + oldest.text + '"';
}

} // namespace kal::scpi
