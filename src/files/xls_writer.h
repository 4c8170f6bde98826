#pragma once
// The spreadsheet export: a bare BIFF record stream of text cells.
#include <QByteArray>
#include <QString>
#include <functional>

namespace kal::files {

/// BOF: version 0, worksheet, the given build, year 0 (12 bytes).
void writeXlsBof(QByteArray &out, quint16 build);
/// LABEL of one text cell, already in the ANSI code page: the row is stored before the column.
/// A text longer than a record can hold is cut at 65,527 bytes.
void writeXlsLabel(QByteArray &out, quint16 column, quint16 row, const QByteArray &text);
/// EOF: 0A 00 00 00.
void writeXlsEof(QByteArray &out);

/// Most rows the row field can address.
constexpr int XlsMaxRows = 65536;

/// Exports `rows` rows; `cell(column, row)` gives table row row+1's text. Refuses more than
/// XlsMaxRows before creating anything (Russian message). "Cannot create file <name>" when the
/// file cannot be created, "Stream write error" on a short write; the target is replaced only
/// when the whole file is written and closed.
void exportSpreadsheet(const QString &fileName, int rows, const std::function<QString(int column, int row)> &cell);

} // namespace kal::files
