#pragma once
// What a step says to the operator when it refuses.
#include "text/user_error.h"

#include <QString>

namespace kal::test {

/// The text of the kal::UserError that f raises, or a null string when it raises none.
template <class F>
QString userErrorOf(F &&f)
{
    try {
        f();
    } catch (const kal::UserError &e) {
        return e.text();
    }
    return QString();
}

} // namespace kal::test
