#include "reading_tests.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runReplyParserTests(argc, argv);
    failures += runIndicatorRulesTests(argc, argv);
    failures += runReaderThreadTests(argc, argv);
    return failures;
}
