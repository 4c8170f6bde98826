#include "alarm_tests.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runAlarmLimitsTests(argc, argv);
    failures += runAlarmWatchTests(argc, argv);
    failures += runStartConditionTests(argc, argv);
    failures += runPreTriggerRingTests(argc, argv);
    return failures;
}
