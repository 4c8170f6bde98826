#pragma once
// Helpers shared by the file tests: whole-file bytes, folder listings, a tiny tmpfs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>

// QSKIP with one argument trips -Wpedantic before C++20.
#define KAL_SKIP(text)                                                                                                 \
    do {                                                                                                               \
        QTest::qSkip(qPrintable(text), __FILE__, __LINE__);                                                            \
        return;                                                                                                        \
    } while (false)

namespace kal::files::test {

void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
/// Every entry of `folder`, hidden ones included, sorted.
QStringList entriesIn(const QString &folder);

/// A tmpfs of a few KiB mounted on a new folder, unmounted when destroyed.
/// Mounting needs root (CAP_SYS_ADMIN); error() says why when it failed.
class SmallTmpfs {
public:
    SmallTmpfs(const QString &mountPoint, int kib);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool isMounted() const { return mounted_; }
    QString error() const { return error_; }
    QString path() const { return path_; }
    /// Remounts read-only; false (with error()) when refused.
    bool makeReadOnly();

private:
    QString path_;
    QString error_;
    bool mounted_ = false;
};

} // namespace kal::files::test
