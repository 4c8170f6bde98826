#include "startup_tests.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // The command line is read before the program makes any application object: so here too.
    int failures = runCommandLineTests(argc, argv);
    QCoreApplication app(argc, argv);
    failures += runSettingsStoreTests(argc, argv);
    return failures;
}
