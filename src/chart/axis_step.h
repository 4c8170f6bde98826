#pragma once
// The left axis's label step: the rule applyLeftAxisStep applies, free of any widget.
namespace kal::chart {

/// 0 (the chart chooses) when autoY, else (max - min) / divisions. Never negative:
/// an empty or inverted range, a non-finite one or divisions < 1 give 0.
double leftIncrement(bool autoY, double max, double min, int divisions);

/// A positive step raised along 1-2-5 (... 0.1, 0.2, 0.5, 1, 2, 5 ...) while the labels it
/// would put on the axis (range / step + 1 of them, each labelPixels high) do not fit into
/// axisPixels. A step that fits is returned unchanged; so is one that cannot be judged
/// (step, range or sizes not positive and finite).
double coarsenedStep(double step, double range, int axisPixels, int labelPixels);

} // namespace kal::chart
