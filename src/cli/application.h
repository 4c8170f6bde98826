#pragma once

namespace kal::cli {

/// Program entry: the application object, the main window (and with it the information box),
/// the event loop until the main window closes.
int runApplication(int argc, char *argv[]);

} // namespace kal::cli
