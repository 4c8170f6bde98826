#include "sources/meter_source.h"

namespace kal::sources {
namespace {

struct HeadingParts {
    QString quantity;
    QString unit;
};

// "Постоянное напряжение, мВ:" is the quantity, a comma, the unit and a colon.
HeadingParts headingParts(const QString &heading)
{
    QString text = heading.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    const qsizetype comma = text.lastIndexOf(QStringLiteral(", "));
    if (comma < 0)
        return {text, {}};
    return {text.left(comma), text.mid(comma + 2)};
}

} // namespace

QString unitOfHeading(const QString &heading)
{
    return headingParts(heading).unit;
}

QString dialCaptionOfHeading(const QString &heading)
{
    const HeadingParts parts = headingParts(heading);
    return QLatin1Char('|') + parts.quantity + QLatin1Char('|') + parts.unit;
}

} // namespace kal::sources
