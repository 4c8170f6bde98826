#pragma once
// What a screen reader learns of a UniformTableView: a table of cells, each with its text, its
// place on screen and whether it is selected or current. Cells are made as they are asked for.

namespace kal::app {

/// Teaches Qt's accessibility to describe every UniformTableView; safe to call more than once.
void installUniformTableAccessibility();

} // namespace kal::app
