#pragma once
// A calculated column the operator types as "NAME=EXPRESSION", e.g. "P=v1*v2" for a power from a voltage and a
// current meter. It is read once, before the recording, and run for every sample.
#include <QString>

#include <cstdint>
#include <vector>

namespace kal::calc {

/// A calculated column, "NAME=EXPRESSION": the four arithmetic operators, unary minus/plus,
/// parentheses, numbers and the meters' values v1 … vN, and nothing else.
class Formula {
public:
    static constexpr int MaxLength = 1024;   ///< characters of the whole text
    static constexpr int MaxDepth = 64;      ///< parentheses inside one another
    static constexpr int MaxNameLength = 32; ///< characters of the name

    /// Parses `text` for a recording of `meterCount` meters. Throws kal::UserError with a Russian
    /// text that quotes the formula and says what is wrong (no name before '=', a name that is not
    /// a plain identifier, an unexpected character or end, unbalanced parentheses, a meter v0 or
    /// vK with K > meterCount, too long or too deeply nested).
    /// Numbers take a decimal comma or point and an exponent; "v01" is v1.
    static Formula parse(const QString &text, int meterCount);
    /// The column's name, the text before '='.
    const QString &name() const { return name_; }
    /// The value for the meters' values (values[0] is v1). NaN where it has none: a division by
    /// zero, a result that is not finite, or an input that is NaN. Never throws, never allocates.
    double evaluate(const double *values, int count) const noexcept;

private:
    enum class Operation : std::uint8_t { Number, Meter, Negate, Add, Subtract, Multiply, Divide };
    /// One step of the expression in reverse Polish order, over a stack of values.
    struct Step {
        Operation operation;
        double number; ///< the constant a Number pushes
        int meter;     ///< the index into the values a Meter pushes (v1 is 0)
    };
    class Compiler;

    Formula(QString name, std::vector<Step> program, int highestMeter);

    QString name_;
    std::vector<Step> program_;
    int highestMeter_;
};

} // namespace kal::calc
