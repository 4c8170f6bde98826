#pragma once
// The instrument page: needle dial, eight digits, overload lamp, the division price and the range,
// chosen by hand or following the reading.
#include <QWidget>

class QCheckBox;

namespace kal::widgets {
class RadioGroup;
} // namespace kal::widgets
namespace kal::widgets {
class DigitGroup;
class Lamp;
class NeedleDial;
class StyledLabel;
} // namespace kal::widgets

namespace kal::window {

class InstrumentPage : public QWidget {
    Q_OBJECT
public:
    explicit InstrumentPage(QWidget *parent = nullptr);

    /// The quantity and unit under the dial ("|Постоянное напряжение|В").
    void setDialCaption(const QString &caption);
    /// The meter reports an overload: lamp lit, every digit 8, needle at 0.
    void showOverload();
    /// A reading `x` shown as `field` reads: digits, needle, range (when automatic) and lamp.
    void showReading(double x, const QString &field);
    bool isAutoRange() const;

signals:
    /// A range was chosen, by hand or by the automatic choice.
    void rangeChosen(int index);
    void autoRangeToggled(bool automatic);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showDivisionPrice();
    void applyManualRange();
    void setSpan(double range);

    widgets::NeedleDial *dial_;
    widgets::DigitGroup *digits_;
    widgets::Lamp *overloadLamp_;
    widgets::StyledLabel *divisionPrice_;
    widgets::RadioGroup *range_;
    QCheckBox *autoRange_;
    bool priceOfRange_ = false; ///< the price shown is a chosen range's, not the first one's
};

} // namespace kal::window
