#include "window/error_guard.h"

#include "text/user_error.h"
#include "window/dialogs.h"

#include <new>

namespace kal::window {

void ErrorGuard::operator()(const std::function<void()> &step) const
{
    try {
        step();
    } catch (const UserError &e) {
        dialogs_.errorBox(parent_, errorBoxText(e.text()));
    } catch (const std::bad_alloc &) {
        dialogs_.errorBox(parent_, errorBoxText(QStringLiteral("Out of memory")));
    }
}

} // namespace kal::window
