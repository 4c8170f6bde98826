#include "text/value_texts.h"

#include "text/texts.h"

namespace kal::text {

QString styledValueText(double v, ValueStyle style, int decimals)
{
    return style == ValueStyle::General ? generalValueText(v) : fixedValueText(v, decimals);
}

} // namespace kal::text
