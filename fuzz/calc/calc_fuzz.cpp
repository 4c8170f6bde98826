// Any bytes as the formula of a calculated column over four meters: no crash, no undefined behaviour, a refusal
// only as kal::UserError with its text, and every parsed formula giving a finite value or NaN, never an infinity.
#include "calc/formula.h"
#include "text/user_error.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

using kal::calc::Formula;

constexpr int Meters = 4;
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const double valueSets[][Meters] = {
    {1, 2, 3, 4}, {0, -0.0, 0, 0}, {1e308, -1e308, 5e-324, -1}, {NaN, 2, 3, 4}, {Inf, -Inf, 0, 1}};

void require(bool ok)
{
    if (!ok)
        std::abort();
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name.size() > Formula::MaxNameLength || name.front().isDigit())
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return true;
}

// Too few values give NaN unless the formula names no meter at all, when they change nothing.
void checkValues(const Formula &formula)
{
    for (const double *values : valueSets) {
        const double value = formula.evaluate(values, Meters);
        require(std::isnan(value) || std::isfinite(value));
        const double withoutMeters = formula.evaluate(nullptr, 0);
        require(std::isnan(withoutMeters) || withoutMeters == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const Formula formula = Formula::parse(text, Meters);
        require(isPlainName(formula.name()));
        checkValues(formula);
    } catch (const kal::UserError &e) {
        require(e.text().startsWith(QStringLiteral("Формула «")));
    }
    return 0;
}
