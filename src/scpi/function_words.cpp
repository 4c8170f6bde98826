#include "scpi/function_words.h"

namespace kal::scpi {
namespace {

struct Function {
    const char *quantity; // as headings name it, UTF-8
    const char *words;
};

// Our own meter writes «Емкость», libsigrok's names «Ёмкость»: both are capacitance.
constexpr Function functions[] = {
    {"Постоянное напряжение", "VOLT:DC"},
    {"Переменное напряжение", "VOLT:AC"},
    {"Напряжение (пост. + перем.)", "VOLT:ACDC"},
    {"Напряжение на диоде", "DIOD"},
    {"Напряжение", "VOLT"},
    {"Постоянный ток", "CURR:DC"},
    {"Переменный ток", "CURR:AC"},
    {"Ток (пост. + перем.)", "CURR:ACDC"},
    {"Ток", "CURR"},
    {"Сопротивление", "RES"},
    {"Частота", "FREQ"},
    {"Ёмкость", "CAP"},
    {"Емкость", "CAP"},
    {"Температура", "TEMP"},
    {"Прозвонка", "CONT"},
};

// A heading is its quantity, then ", " and the unit, then a colon; a unitless one ends after the
// quantity or its colon. So «Напряжение на диоде, В:» is no plain «Напряжение».
bool namesQuantity(const QString &heading, const QString &quantity)
{
    if (!heading.startsWith(quantity))
        return false;
    const QStringView rest = QStringView(heading).mid(quantity.size());
    return rest.isEmpty() || rest.startsWith(QLatin1String(", ")) || rest == QLatin1String(":");
}

} // namespace

QByteArray functionWords(const QString &heading)
{
    const QString trimmed = heading.trimmed();
    for (const Function &function : functions) {
        if (namesQuantity(trimmed, QString::fromUtf8(function.quantity)))
            return function.words;
    }
    return UnknownFunction;
}

} // namespace kal::scpi
