#include "scpi_tests.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runCommandInterpreterTests(argc, argv);
    failures += runScpiServerTests(argc, argv);
    failures += runMeterFeedTests(argc, argv);
    failures += runPyvisaClientTests(argc, argv);
    return failures;
}
