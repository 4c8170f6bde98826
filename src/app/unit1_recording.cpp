// Recording: start and stop, the tick, the interval, the chart settings and printing.
#include "app/controls.h"
#include "app/dialogs.h"
#include "app/unit1.h"
#include "recording/chart_glue.h"
#include "recording/number_field.h"
#include "recording/sample_table_model.h"
#include "recording/texts.h"
#include "widgets/pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace kal::app {


void TForm1::BitBtn6Click()
{
    // Print, save, load and export wait while the recording runs.
    QPushButton *const locked[] = {BitBtn5, BitBtn4, BitBtn3, BitBtn2};
    if (!Timer1->isActive()) {
        Timer1->start();
        selectPage(1);
        BitBtn6->setIcon(widgets::stopPicture());
        BitBtn6->setIconSize({20, 20});
        BitBtn6->setText(QStringLiteral("Стоп"));
        ClearRecording();
        for (QPushButton *b : locked)
            b->setEnabled(false);
        StartTime = QDateTime::currentDateTime();
        startNs_ = clock_.nowNanoseconds();
    } else {
        Timer1->stop();
        BitBtn6->setIcon(widgets::dialPicture());
        BitBtn6->setIconSize({24, 22});
        BitBtn6->setText(QStringLiteral("Старт"));
        for (QPushButton *b : locked)
            b->setEnabled(true);
    }
}

void TForm1::stopRecording()
{
    if (Timer1->isActive())
        BitBtn6Click();
}

void TForm1::Timer1Timer()
{
    if (Samples().isFull()) {
        stopRecording();
        dialogs_.message(this, QStringLiteral("Хранилище замеров заполнено (%1 замеров): запись остановлена. "
                                              "Все сделанные замеры сохранены.")
                                   .arg(Samples().capacity()));
        return;
    }
    const double t = recording::elapsedDays(startNs_, clock_.nowNanoseconds());
    const quint32 index = Samples().nextIndex();
    Samples().append({t, CurrentValue});
    Label14->setText(recording::elapsedTimeText(t));
    Label16->setText(QString::number(index));
    addPoint(index);
    model_->samplesAppended();
}

void TForm1::ClearRecording()
{
    Samples().clear();
    model_->setValueStyle(recording::ValueStyle::General);
    model_->storeReset();
    chart_->clear();
    Label14->setText(QStringLiteral("00:00:00"));
    Label16->setText(QStringLiteral("0"));
}

void TForm1::addPoint(quint32 i)
{
    chart_->addPoint(i, ScaleMilli);
}

void TForm1::Replot()
{
    chart_->rebuild(ScaleMilli);
}

void TForm1::Edit3Change()
{
    const QString text = Edit3->text();
    const QString clamped = recording::clampedText(text, 100, 60000);
    if (clamped != text) {
        Edit3->setText(clamped); // the nested change applies the corrected text
        return;
    }
    Timer1->setInterval(recording::intervalFromText(text));
    UpDown3->setPosition(recording::intervalPosition(Timer1->interval()));
}

void TForm1::UpDown3Click()
{
    Edit3->setText(QString::number(UpDown3->position() * 100));
}

void TForm1::RadioGroup2Click()
{
    ScaleMilli = RadioGroup2->currentIndex() != 0;
    chart_->setLeftTitle(ScaleMilli ? QStringLiteral("Х * 1000") : QString());
    Replot();
}

void TForm1::CheckBox2Click()
{
    AutoYAxis = CheckBox2->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label12),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(UpDown2)})
        w->setEnabled(!AutoYAxis);
    Replot();
}

void TForm1::applyLeftAxisStep()
{
    chart_->applyLeftAxisStep(AutoYAxis, YDivisions);
}

void TForm1::Edit1Change()
{
    const QString text = Edit1->text();
    const QString clamped = recording::clampedText(text, 1, 20);
    if (clamped != text) {
        Edit1->setText(clamped);
        return;
    }
    YDivisions = recording::divisionsFromText(text);
    UpDown2->setPosition(YDivisions);
    applyLeftAxisStep();
}

void TForm1::UpDown2Click()
{
    Edit1->setText(QString::number(UpDown2->position()));
}

void TForm1::BitBtn5Click()
{
    QPrinter printer(QPrinter::HighResolution);
    if (dialogs_.printerSetup(this, printer))
        chart_->print(printer);
}

} // namespace kal::app
