// The parse step and the instrument page.
#include "app/controls.h"
#include "app/unit1.h"
#include "reading/indicator_rules.h"
#include "reading/reader_thread.h"
#include "reading/reply_parser.h"
#include "widgets/digit_group.h"
#include "widgets/lamp.h"
#include "widgets/needle_dial.h"
#include "widgets/styled_label.h"

#include <QCheckBox>
#include <QLabel>

namespace kal::app {

using reading::ReplyKind;

void TForm1::ParseReply()
{
    const reading::Reply reply = reading::parseReply(RxText);
    if (reply.kind == ReplyKind::Overload) {
        Label4->setText(QStringLiteral("ПЕРЕГРУЗКА"));
        showOverload();
        return;
    }
    if (reply.kind == ReplyKind::NoLine)
        return;
    if (const auto heading = reading::quantityHeading(reply.unit, reply.alternating)) {
        Label8->setText(*heading);
        VrAngularMeter1->setCaption(*reading::meterCaption(reply.unit, reply.alternating));
    }
    // A field that does not convert changes the headings only; the next line is read as usual.
    if (reply.kind == ReplyKind::Unconvertible)
        return;
    CurrentValue = reply.value;
    Label4->setText(reply.field);
    updateIndicators(reply.value, reply.field);
}

void TForm1::showOverload()
{
    VrUserLed1->setActive(true);
    VrDigitGroup1->setValue(8888.8888);
    VrAngularMeter1->setPosition(0);
}

void TForm1::updateIndicators(double x, const QString &field)
{
    VrDigitGroup1->setValue(x);
    VrAngularMeter1->setPosition(x);
    VrDigitGroup1->setDecimals(reading::digitDecimals(field));
    if (CheckBox1->isChecked()) {
        const int index = reading::autoRangeIndex(x);
        if (index >= 0) {
            const QSignalBlocker quiet(CheckBox1); // the box's own changes here request no extra step
            setRange(reading::rangeValue(index));
            RadioGroup1->setCurrentIndex(index); // runs RadioGroup1Click when the index changes
            CheckBox1->setChecked(true);
        }
    }
    VrUserLed1->setActive(reading::overloadLampLit(x, VrAngularMeter1->maximum()));
}

void TForm1::setRange(double r)
{
    VrAngularMeter1->setMaximum(r);
    VrAngularMeter1->setMinimum(-r);
}

void TForm1::RadioGroup1Click()
{
    CheckBox1->setChecked(false);
    const double r = reading::rangeValue(RadioGroup1->currentIndex());
    setRange(r);
    VrLabel2->setText(QStringLiteral("ЦЕНА ДЕЛЕНИЯ: ") + reading::divisionPriceText(r));
    VrAngularMeter1->setDecimals(reading::dialDecimals(r));
    if (ReaderThread)
        ReaderThread->notifyChanged(); // the lamp is judged against the range in force
}

} // namespace kal::app
