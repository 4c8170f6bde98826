#include "sigrok_tests.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runQuantityTextTests(argc, argv);
    failures += runSigrokDeviceTests(argc, argv);
    return failures;
}
