#include "store_tests.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runClockTests(argc, argv);
    failures += runMinMaxPyramidTests(argc, argv);
    return failures;
}
