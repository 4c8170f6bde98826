#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>
#include <vector>

namespace kal::files::test {

static std::vector<TestFactory> &factories()
{
    static std::vector<TestFactory> all;
    return all;
}

int registerTest(TestFactory factory)
{
    factories().push_back(std::move(factory));
    return static_cast<int>(factories().size());
}

} // namespace kal::files::test

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (const auto &make : kal::files::test::factories()) {
        const auto test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
