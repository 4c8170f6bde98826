#pragma once
// A widget that tells accessibility tools what it shows. The description is made when a tool
// asks for it, not at every change: an instrument on a hidden page follows the meter ten times a
// second, and with no screen reader attached nobody reads what it would say.
#include <QWidget>

namespace kal::widgets {

class DescribedWidget : public QWidget {
    Q_OBJECT
public:
    explicit DescribedWidget(QWidget *parent = nullptr);

    /// What the widget shows now, in the language spoken now.
    virtual QString description() const = 0;

protected:
    /// Tells an attached accessibility tool that the description may have changed.
    void descriptionChanged();
};

} // namespace kal::widgets
