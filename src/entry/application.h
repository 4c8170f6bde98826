#pragma once

namespace kal::entry {

/// Program entry: reads the command line and either opens the main window (the application object,
/// the information box, the event loop until the window closes) or records without a window on a
/// console application object, in the language asked for.
int runApplication(int argc, char *argv[]);

} // namespace kal::entry
