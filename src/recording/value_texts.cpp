#include "recording/value_texts.h"

#include "recording/texts.h"

namespace kal::recording {

QString styledValueText(double v, ValueStyle style, int decimals)
{
    return style == ValueStyle::General ? generalValueText(v) : fixedValueText(v, decimals);
}

} // namespace kal::recording
