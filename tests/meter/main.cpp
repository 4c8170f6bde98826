#include "meter_tests.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runReceiveWindowTests(argc, argv);
    failures += runReplyParserTests(argc, argv);
    failures += runIndicatorRulesTests(argc, argv);
    failures += runReaderThreadTests(argc, argv);
    return failures;
}
