#pragma once
// Several QtTest classes in one executable: each registers itself, main runs them all.
#include <QObject>
#include <functional>
#include <memory>

namespace kal::files::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
int registerTest(TestFactory factory);

} // namespace kal::files::test

#define KAL_FILES_TEST(Class)                                                                                          \
    static const int registered##Class =                                                                               \
        ::kal::files::test::registerTest([] { return std::unique_ptr<QObject>(new Class); });
