#include "text_tests.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runTextsTests(argc, argv);
    failures += runNumberFieldTests(argc, argv);
    failures += runSampleTableModelTests(argc, argv);
    failures += runReadingTextsTests(argc, argv);
    return failures;
}
