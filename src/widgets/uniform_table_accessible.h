#pragma once
// What a screen reader learns of a UniformTableView: a table of cells, each with its text, its
// place on screen and whether it is selected or current. Cells are made as they are asked for.

#include <QtGlobal>

class QItemSelection;

namespace kal::widgets {

/// Teaches Qt's accessibility to describe every UniformTableView; safe to call more than once.
void installUniformTableAccessibility();
/// The number of cell (row, column) among the table's accessible children: row by row.
int accessibleCellNumber(int row, int column, int columns);
/// How many cells `selection` holds.
qint64 cellCount(const QItemSelection &selection);

} // namespace kal::widgets
