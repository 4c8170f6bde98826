#include "display_state.h"

#include <cmath>

namespace kal::metersim {

namespace {

std::optional<Quantity> quantityNamed(const QString &name)
{
    static const QStringList names{QStringLiteral("dcv"), QStringLiteral("acv"), QStringLiteral("dca"),
                                   QStringLiteral("aca"), QStringLiteral("ohm")};
    const qsizetype index = names.indexOf(name);
    return index < 0 ? std::nullopt : std::optional(static_cast<Quantity>(index));
}

std::optional<Prefix> prefixNamed(const QString &name)
{
    static const QStringList names{QString(), QStringLiteral("m"), QStringLiteral("k"), QStringLiteral("M")};
    const qsizetype index = names.indexOf(name);
    return index < 0 ? std::nullopt : std::optional(static_cast<Prefix>(index));
}

bool applyShow(DisplayState &state, const QStringList &words)
{
    const auto quantity = quantityNamed(words.value(1));
    bool ok = false;
    const double value = words.value(2).toDouble(&ok);
    const auto prefix = prefixNamed(words.value(3));
    if (!quantity || !ok || !prefix || words.size() > 4)
        return false;
    const qsizetype point = words[2].indexOf(QLatin1Char('.'));
    state.value = value;
    state.decimals = point < 0 ? 0 : static_cast<int>(words[2].size() - point - 1);
    state.quantity = *quantity;
    state.prefix = *prefix;
    state.overload = false;
    return true;
}

bool applyFlag(DisplayState &state, const QStringList &words)
{
    const QString &name = words.value(1);
    bool *flag = name == QLatin1String("hold")   ? &state.hold
                 : name == QLatin1String("rel")  ? &state.relative
                 : name == QLatin1String("auto") ? &state.autorange
                                                 : nullptr;
    const QString &setting = words.value(2);
    if (!flag || words.size() != 3 || (setting != QLatin1String("on") && setting != QLatin1String("off")))
        return false;
    *flag = setting == QLatin1String("on");
    return true;
}

} // namespace

int prefixExponent(Prefix prefix)
{
    switch (prefix) {
    case Prefix::Milli:
        return -3;
    case Prefix::Kilo:
        return 3;
    case Prefix::Mega:
        return 6;
    case Prefix::None:
        break;
    }
    return 0;
}

bool isAc(Quantity quantity)
{
    return quantity == Quantity::AcVoltage || quantity == Quantity::AcCurrent;
}

bool isDc(Quantity quantity)
{
    return quantity == Quantity::DcVoltage || quantity == Quantity::DcCurrent;
}

bool isCurrent(Quantity quantity)
{
    return quantity == Quantity::DcCurrent || quantity == Quantity::AcCurrent;
}

double baseValue(const DisplayState &state)
{
    return state.value * std::pow(10.0, prefixExponent(state.prefix));
}

std::optional<QByteArray> fittedDigits(const DisplayState &state, int places, int &decimals)
{
    for (decimals = std::min(state.decimals, places - 1); decimals >= 0; --decimals) {
        const QByteArray digits = QByteArray::number(std::fabs(state.value), 'f', decimals).replace('.', "");
        if (digits.size() <= places)
            return QByteArray(places - digits.size(), '0') + digits;
    }
    return std::nullopt;
}

bool applyDisplayCommand(DisplayState &state, const QStringList &words)
{
    if (words.value(0) == QLatin1String("show"))
        return applyShow(state, words);
    if (words.value(0) == QLatin1String("flag"))
        return applyFlag(state, words);
    return false;
}

} // namespace kal::metersim
