#pragma once
// A failure the operator reads: the text goes unchanged into the standard error box.
#include <QString>
#include <stdexcept>

namespace kal {

class UserError : public std::runtime_error {
public:
    explicit UserError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const noexcept { return text_; }

private:
    QString text_;
};

} // namespace kal
