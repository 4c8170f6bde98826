#include "ports_tests.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runPortNamesTests(argc, argv);
    failures += runPortEntriesTests(argc, argv);
    failures += runCommPortDriverTests(argc, argv);
    failures += runMeterSimTests(argc, argv);
    return failures;
}
