#include "file_test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>
#ifndef Q_OS_WIN
#include <sys/mount.h>
#endif

namespace kal::files::test {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(f.errorString()));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entriesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

SmallTmpfs::SmallTmpfs(const QString &mountPoint, int kib) : path_(mountPoint)
{
    QDir().mkpath(path_);
#ifdef Q_OS_WIN
    Q_UNUSED(kib);
    error_ = QStringLiteral("Windows has no small disk to mount for a test");
#else
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    mounted_ = ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!mounted_)
        error_ = QStringLiteral("cannot mount a tmpfs on %1 (%2); it needs root")
                     .arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
#endif
}

SmallTmpfs::~SmallTmpfs()
{
#ifndef Q_OS_WIN
    if (mounted_)
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
#endif
}

bool SmallTmpfs::makeReadOnly()
{
#ifdef Q_OS_WIN
    const bool ok = false;
    errno = ENOSYS;
#else
    const bool ok =
        ::mount(nullptr, QFile::encodeName(path_).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#endif
    if (!ok)
        error_ =
            QStringLiteral("cannot remount %1 read-only (%2)").arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
    return ok;
}

} // namespace kal::files::test
