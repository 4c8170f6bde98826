#pragma once
// Qt's own dialogs (file, print, message boxes) speak Russian like the rest of the window.
class QCoreApplication;

namespace kal::window {

/// Loads Qt's Russian translations into `application`; false when they are not installed
/// (the dialogs then stay in English, nothing else changes).
bool installQtTranslations(QCoreApplication &application);

} // namespace kal::window
