/*
 * Declares the main window, whose public fields hold both the program state (received text,
 * current value, start time, scale and axis choices) and every control under its form name, so
 * handlers reach them directly. The constructor builds the controls, wires each handler through
 * guarded and runs FormCreate. The samples live in a store the window owns, which the table model
 * and chart helper both read.
 */
#pragma once
// TForm1: the main window. Its handlers are thin: they call into the link, reading, recording
// and files libraries and move results onto the controls.
#include "recording/clock.h"
#include "recording/sample_store.h"

#include <QByteArray>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace kal::link { class SerialLink; }
namespace kal::reading { class ReaderThread; }
namespace kal::recording { class SampleTableModel; class ChartGlue; }
namespace kal::widgets { class NeedleDial; class DigitGroup; class Lamp; class StyledLabel; }

namespace kal::app {

class CircleShape;
class Dialogs;
class FilteredEdit;
class RadioGroup;
class TForm3;
class UpDown;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    /// Builds the window and runs FormCreate. `clock` drives elapsed times (a test passes its own,
    /// and may give the store a smaller capacity).
    TForm1(Dialogs &dialogs, recording::Clock &clock,
           std::uint32_t storeCapacity = recording::SampleStore::DefaultCapacity, QWidget *parent = nullptr);
    ~TForm1() override;

    // --- program state (the window unit's variables) ---
    QByteArray RxText;
    double CurrentValue = 0;
    QDateTime StartTime;
    bool ScaleMilli = false;
    bool AutoYAxis = true;
    // Both start at 0 and get 20 and 6 in FormCreate.
    int YDivisions = 0;
    int TableDecimals = 0;
    // The store is made in the constructor with the given capacity and lives as long as the
    // window.
    recording::SampleStore &Samples() { return *samples_; }
    // Set in FormCreate; null before then, which the CheckBox1 connection checks.
    reading::ReaderThread *ReaderThread = nullptr;

    // --- controls, by their form names ---
    CircleShape *Shape1;
    // Control pointers have no initializer; the build methods set them, and connectHandlers reads
    // them afterwards.
    QLabel *Label8, *Label4, *Label13, *Label14, *Label15, *Label16;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    QLabel *Label10, *Label11, *Label1;
    QComboBox *ComboBox1;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    QPushButton *Button8, *Button9, *Button10, *Button11, *Button12, *Button13, *Button14, *Button15;
    QPushButton *Button1;
    QLabel *Label6, *Label7, *Label2, *Label3, *Label12;
    FilteredEdit *Edit3, *Edit1;
    UpDown *UpDown3, *UpDown2;
    RadioGroup *RadioGroup2, *RadioGroup1;
    QCheckBox *CheckBox2, *CheckBox1;
    QCustomPlot *Chart1;
    QTableView *StringGrid1;
    widgets::NeedleDial *VrAngularMeter1;
    widgets::DigitGroup *VrDigitGroup1;
    widgets::Lamp *VrUserLed1;
    widgets::StyledLabel *VrLabel1, *VrLabel2;
    QPushButton *BitBtn6, *BitBtn5, *BitBtn4, *BitBtn3, *BitBtn2, *BitBtn7, *BitBtn1;
    QTimer *Timer1, *Timer2;
    link::SerialLink *Com1;
    TForm3 *Form3;

    // Valid only once buildTablePage and buildChartPage have run.
    recording::SampleTableModel &tableModel() { return *model_; }
    recording::ChartGlue &chart() { return *chart_; }

    // --- handlers ---
    void FormCreate();
    // Does its work only on the first call.
    void FormClose();
    void BitBtn1Click();
    void BitBtn7Click();
    void PageControl1Change();
    void Com1ReceiveData(const QByteArray &chunk);
    void Timer2Timer();
    void ComboBox1Change();
    void ComboBox1Click();
    void ComboBox1Exit();
    void SendCommand(quint8 command);
    void Button1Click();
    void ParseReply();
    void RadioGroup1Click();
    void BitBtn6Click();
    void Timer1Timer();
    void Edit3Change();
    void UpDown3Click();
    void ClearRecording();
    void addPoint(quint32 i);
    void Replot();
    void RadioGroup2Click();
    void CheckBox2Click();
    void applyLeftAxisStep();
    void Edit1Change();
    void UpDown2Click();
    void BitBtn5Click();
    void BitBtn4Click();
    void BitBtn3Click();
    void BitBtn2Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildSettingsPage();
    void buildChartPage();
    void buildTablePage();
    void buildIndicatorPage();
    void buildButtonBar();
    void connectHandlers();
    /// The one place where a handler's failure becomes the standard error box.
    void guarded(const std::function<void()> &handler);
    void showOverload();
    void updateIndicators(double x, const QString &field);
    void setRange(double r);
    void stopRecording();
    void selectPage(int index);

    // Held by reference: the dialogs and clock must outlive the window.
    Dialogs &dialogs_;
    recording::Clock &clock_;
    std::unique_ptr<recording::SampleStore> samples_;
    // The model is owned through its Qt parent, the chart helper through the unique pointer.
    recording::SampleTableModel *model_ = nullptr;
    std::unique_ptr<recording::ChartGlue> chart_;
    // Not read by any code here.
    std::int64_t startNs_ = 0;
    // True only inside selectPage.
    bool selectingPage_ = false;
    // Set by the first FormClose.
    bool closed_ = false;
};

} // namespace kal::app
