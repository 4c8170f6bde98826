#pragma once
// What the operator reads about the journal: the recovery question and the fault messages.
#include <QDateTime>
#include <QString>

namespace kal::journal {

/// "Найдена несохранённая запись: N замеров, начата 03.02.2025 14:05:09. Восстановить её?"
/// The start is shown in local time; the noun agrees with N (1 замер, 2 замера, 5 замеров).
QString recoveryQuestion(quint32 samples, const QDateTime &startTime);

/// Journaling stopped on the system error `error` (disk full, folder not writable ...).
QString journalStoppedText(int error);

/// A leftover journal that could not be read has been renamed to `newPath`.
QString damagedJournalText(const QString &newPath);
/// A leftover journal written by a later version has been renamed to `newPath`.
QString newerJournalText(const QString &newPath);

} // namespace kal::journal
