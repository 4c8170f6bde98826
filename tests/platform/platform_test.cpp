// The system calls behind src/platform/system_calls.h, on the system the tests run on (Linux, or
// Windows under Wine): files replaced in one step, locks, reserved pages. Ctrl+C and SIGINT are
// tested end to end, on a recording without a window (tests/cli, tests/windows/recording_test.sh).
#include "platform/system_calls.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

using namespace kal;

namespace {

void closeFile(int fd)
{
#ifdef Q_OS_WIN
    ::_close(fd);
#else
    ::close(fd);
#endif
}

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    void writtenBytesReadBackAsGiven()
    {
        const QByteArray path = name("bytes");
        const int fd = platform::openFile(path, O_RDWR | O_CREAT | O_EXCL, 0600);
        QVERIFY2(fd >= 0, std::strerror(errno));
        // No newline translation, on any system.
        const char data[] = "a\nb\r\nc\0d";
        QCOMPARE(platform::writeAll(fd, data, sizeof data), 0);
        QCOMPARE(platform::syncData(fd), 0);
        char back[sizeof data] = {};
        QCOMPARE(platform::readAt(fd, back, sizeof back, 0), static_cast<long long>(sizeof data));
        QCOMPARE(std::memcmp(back, data, sizeof data), 0);
        QCOMPARE(platform::readAt(fd, back, 4, 2), 4LL);
        QCOMPARE(QByteArray(back, 4), QByteArray("b\r\nc"));
        QCOMPARE(platform::readAt(fd, back, sizeof back, sizeof data), 0LL); // the end
        closeFile(fd);
        QCOMPARE(QFile(QString::fromLocal8Bit(path)).size(), static_cast<qint64>(sizeof data));
    }

    void openFailuresSayWhy()
    {
        const QByteArray path = name("there");
        write(path, "x");
        errno = 0;
        QCOMPARE(platform::openFile(path, O_WRONLY | O_CREAT | O_EXCL, 0600), -1);
        QCOMPARE(errno, EEXIST);
        errno = 0;
        QCOMPARE(platform::openFile(name("missing"), O_RDONLY), -1);
        QCOMPARE(errno, ENOENT);
    }

    // The target holds the old bytes or the new, never a mixture. The new file may still be
    // open (a journal is renamed to its name while open and locked): the handle follows it.
    void fileReplacedInOneStep()
    {
        const QByteArray target = name("target");
        const QByteArray temp = name(".target.tmp");
        write(target, "old contents");
        const int fd = platform::openFile(temp, O_RDWR | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(platform::writeAll(fd, "new", 3), 0);
        QVERIFY(platform::stillNamed(fd, temp));
        QCOMPARE(platform::replaceFile(temp, target), 0);
        QCOMPARE(read(target), QByteArray("new"));
        QVERIFY(!QFile::exists(QString::fromLocal8Bit(temp)));
        QVERIFY(!platform::stillNamed(fd, temp));
#ifndef Q_OS_WIN // Wine gives a handle renamed while open its former file index
        QVERIFY(platform::stillNamed(fd, target));
#endif
        closeFile(fd);
        QCOMPARE(platform::replaceFile(name("absent"), target), ENOENT);
        QCOMPARE(read(target), QByteArray("new"));
    }

    void openFileCanBeRemoved()
    {
        const QByteArray path = name("removed");
        write(path, "x");
        const int fd = platform::openFile(path, O_RDONLY);
        QVERIFY(fd >= 0);
        QVERIFY(QFile::remove(QString::fromLocal8Bit(path)));
#ifndef Q_OS_WIN // Windows takes the name away at the last close (Wine keeps it openable until then)
        QVERIFY(!platform::stillNamed(fd, path));
#endif
        closeFile(fd);
        QVERIFY(!QFile::exists(QString::fromLocal8Bit(path)));
    }

    // A second lock is refused while the first is held, also within one program; the locked
    // file stays readable through the second handle; closing the first gives the lock away.
    void secondLockRefused()
    {
        const QByteArray path = name("journal");
        write(path, "header");
        const int first = platform::openFile(path, O_RDWR);
        const int second = platform::openFile(path, O_RDONLY);
        QVERIFY(first >= 0 && second >= 0);
        QCOMPARE(platform::lockExclusively(first), 0);
        QCOMPARE(platform::lockExclusively(second), EWOULDBLOCK);
        char head[6] = {};
        QCOMPARE(platform::readAt(second, head, sizeof head, 0), 6LL);
        QCOMPARE(QByteArray(head, 6), QByteArray("header"));
        closeFile(first);
        QCOMPARE(platform::lockExclusively(second), 0);
        closeFile(second);
    }

    // A large reservation costs only the pages written; every other page reads as zero.
    void reservedPagesCommittedOnFirstWrite()
    {
        const std::size_t size = std::size_t{1} << 32; // 4 GiB
        auto *pages = static_cast<unsigned char *>(platform::reservePages(size));
        QVERIFY(pages);
        const std::size_t middle = size / 2 + 12345;
#ifdef Q_OS_WIN
        MEMORY_BASIC_INFORMATION info{};
        QVERIFY(VirtualQuery(pages + middle, &info, sizeof info) != 0);
        QCOMPARE(info.State, DWORD(MEM_RESERVE));
#endif
        pages[0] = 1;
        pages[size - 1] = 2;
        pages[middle] = 3;
        QCOMPARE(int(pages[middle - 1]), 0);
        QCOMPARE(int(pages[size - 2]), 0);
        QCOMPARE(int(pages[0]) + int(pages[size - 1]) + int(pages[middle]), 6);
#ifdef Q_OS_WIN
        QVERIFY(VirtualQuery(pages + middle, &info, sizeof info) != 0);
        QCOMPARE(info.State, DWORD(MEM_COMMIT));
        QVERIFY(info.RegionSize <= 64 * 1024); // committed around the write only
        QVERIFY(VirtualQuery(pages + size / 4, &info, sizeof info) != 0);
        QCOMPARE(info.State, DWORD(MEM_RESERVE));
#endif
        platform::releasePages(pages, size);
    }

private:
    QByteArray name(const char *file) const { return QFile::encodeName(dir_.filePath(QString::fromLatin1(file))); }

    static void write(const QByteArray &path, const QByteArray &bytes)
    {
        QFile file(QString::fromLocal8Bit(path));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    static QByteArray read(const QByteArray &path)
    {
        QFile file(QString::fromLocal8Bit(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(PlatformTest)
#include "platform_test.moc"
