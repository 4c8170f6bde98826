// The «Прибор» box in the real window, offscreen: the demonstration device read, recorded, saved
// and loaded back; what belongs to our own meter alone; the choice kept; the meter's threads
// ended when the port changes and when the window closes in the middle of a scan.
#include "scripted_dialogs.h"
#include "settings/settings_store.h"
#include "sources/meter_choice.h"
#include "sources/meter_source.h"
#include "store/clock.h"
#include "support/free_port.h"
#include "support/pty_pair.h"
#include "support/window_controls.h"
#include "widgets/controls.h"
#include "window/main_window.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace kal;

namespace {

const QString DemoTitle = QStringLiteral("Демонстрационный прибор");

// Threads by the name they go by: "kal-meter" for our own meter's reader and a libsigrok device's
// thread, "kal-sigrok" for the libsigrok context's.
QByteArrayList threadNames()
{
    QByteArrayList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names.append(comm.readAll().trimmed());
    }
    return names;
}

int threadsNamed(const QByteArray &name)
{
    const QByteArrayList names = threadNames();
    return int(std::count_if(names.begin(), names.end(), [&](const QByteArray &n) { return n.startsWith(name); }));
}

// libusb starts its event thread from the thread that starts libsigrok, and for a moment that
// thread goes by the same name; a count holds once it reads the same for 200 ms. A count that
// never holds names every thread, so that a run on a slow machine tells what it saw.
bool threadsSettleAt(const QByteArray &name, int expected, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QDeadlineTimer steady(200);
    while (!deadline.hasExpired()) {
        if (threadsNamed(name) != expected)
            steady.setRemainingTime(200);
        else if (steady.hasExpired())
            return true;
        QTest::qWait(10);
    }
    qWarning("%d threads named %s, not %d; the threads: %s", threadsNamed(name), name.constData(), expected,
             threadNames().join(", ").constData());
    return false;
}

using test::pickMeter;
using test::shownText;

} // namespace

class MeterChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        dialogs = {};
        qputenv("KALINTOR_COM1", "/nonexistent/kalintor-test-device");
    }

    void theDemoIsReadRecordedSavedAndLoaded()
    {
        window::MainWindow form(dialogs, clock);
        pickMeter(form, DemoTitle);
        QTRY_VERIFY_WITH_TIMEOUT(shownText(form, "Label8").startsWith(QStringLiteral("Постоянное напряжение, ")),
                                 10000);
        QTRY_COMPARE(test::control<widgets::CircleShape>(form, "Shape1")->brushColor(), QColor(0, 128, 0));
        // Readings arrive and change: each sample below holds a value the demo sent.
        test::control<QPushButton>(form, "BitBtn6")->click();
        QList<double> taken;
        while (taken.size() < 5) {
            const QString before = shownText(form, "Label4");
            QTRY_VERIFY_WITH_TIMEOUT(shownText(form, "Label4") != before, 10000);
            clock.advanceMilliseconds(100);
            form.takeSample();
            taken << form.meter().currentValue();
        }
        test::control<QPushButton>(form, "BitBtn6")->click();
        QVERIFY(QSet<double>(taken.begin(), taken.end()).size() > 1);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("demo.mmt"));
        dialogs.fileNames = {file, file};
        test::control<QPushButton>(form, "BitBtn4")->click();
        test::control<QPushButton>(form, "BitBtn3")->click();
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join(QLatin1Char('\n'))));
        QCOMPARE(form.samples().count(), 5u);
        for (quint32 i = 1; i <= 5; ++i)
            QCOMPARE(form.samples().at(i).value, taken[static_cast<int>(i - 1)]);
    }

    void commandsBelongToOurMeterAlone()
    {
        window::MainWindow form(dialogs, clock);
        auto *mode = test::control<QPushButton>(form, "Button8");
        auto *restart = test::control<QPushButton>(form, "Button1");
        QVERIFY(mode->isEnabled() && restart->isEnabled());
        pickMeter(form, DemoTitle);
        QVERIFY(!mode->isEnabled() && !restart->isEnabled());
        QCOMPARE(restart->toolTip(),
                 QStringLiteral("Команды режимов и перезапуск есть только у мультиметра в удалённом режиме"));
        QTRY_VERIFY_WITH_TIMEOUT(form.meter().isOpen(), 10000);
        pickMeter(form, test::control<QComboBox>(form, "ComboBoxMeter")->itemText(0));
        QVERIFY(mode->isEnabled() && restart->isEnabled());
        QVERIFY(restart->toolTip().isEmpty());
        QCOMPARE(form.meter().takesCommands(), true);
    }

    void theChoiceAndTheLineSettingsAreKept()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        window::StartOptions options;
        options.rememberSettings = true;
        {
            window::MainWindow form(dialogs, clock, 1000, options);
            pickMeter(form, DemoTitle);
            auto *line = test::control<QLineEdit>(form, "EditLine");
            line->setText(QStringLiteral("19200/7o1"));
            line->setModified(true);
            emit line->editingFinished();
            form.close();
        }
        const settings::StoredSettings kept = settings::loadSettings();
        QCOMPARE(kept.meter, QStringLiteral("demo"));
        QCOMPARE(kept.lineSettings, QStringLiteral("19200/7o1"));
        options.settings = kept;
        window::MainWindow again(dialogs, clock, 1000, options);
        QCOMPARE(test::control<QComboBox>(again, "ComboBoxMeter")->currentText(), DemoTitle);
        QCOMPARE(test::control<QLineEdit>(again, "EditLine")->text(), QStringLiteral("19200/7o1"));
        QTRY_VERIFY_WITH_TIMEOUT(again.meter().isOpen(), 10000);
        qunsetenv("XDG_CONFIG_HOME");
    }

    // «Сервер SCPI, порт» opens the live feed; it answers for whichever meter is chosen.
    void theLiveFeedFollowsTheChosenMeter()
    {
        const quint16 port = test::freePort();
        QVERIFY(port != 0);
        window::MainWindow form(dialogs, clock);
        auto *field = test::control<QLineEdit>(form, "EditScpi");
        const auto type = [field](const QString &text) {
            field->setText(text);
            field->setModified(true);
            emit field->editingFinished();
        };
        type(QString::number(port));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(client.waitForConnected(5000));
        const auto ask = [&client](const QByteArray &line) {
            // The server runs on this thread: its events run while the answer is awaited.
            client.write(line + '\n');
            QByteArray answer;
            for (QDeadlineTimer deadline(5000); !answer.endsWith('\n') && !deadline.hasExpired();) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                answer += client.readAll();
            }
            return answer.trimmed();
        };
        // *IDN? names the meter as a machine does, in ASCII, whatever the box shows.
        QVERIFY(ask("*IDN?").startsWith("KALINTOR,kalintor-meter,0,"));
        pickMeter(form, DemoTitle);
        QVERIFY(ask("*IDN?").startsWith("KALINTOR,demo,0,"));
        QTRY_VERIFY_WITH_TIMEOUT(ask("CONF?") == "\"VOLT:DC\"", 10000);
        bool number = false;
        ask("READ?").toDouble(&number);
        QVERIFY(number);

        type(QStringLiteral("abc"));
        QCOMPARE(dialogs.errors.back(), QStringLiteral("Порт сервера SCPI «abc» — не число от 1 до 65535."));
        QCOMPARE(field->text(), QString::number(port));
        type(QString());
        QTRY_VERIFY(client.state() == QAbstractSocket::UnconnectedState);
    }

    // A serial driver's scan of a port that stays quiet takes seconds: the window goes on, and
    // neither a port change nor closing leaves the meter's thread or libsigrok's behind.
    void theMetersThreadEndsWithThePortAndWithTheWindow()
    {
        test::PtyPair pty;
        QVERIFY(pty.open());
        qputenv("KALINTOR_COM1", pty.slavePath().toLocal8Bit());
        qputenv("KALINTOR_COM2", "/nonexistent/kalintor-test-device");
        {
            window::MainWindow form(dialogs, clock);
            QVERIFY(threadsSettleAt("kal-meter", 1)); // our own meter's reader
            auto *meters = test::control<QComboBox>(form, "ComboBoxMeter");
            const int vc820 = sources::meterIndex(sources::meterChoices(), QStringLiteral("voltcraft-vc820-ser"));
            meters->setCurrentIndex(vc820);
            emit meters->activated(vc820);
            QVERIFY(threadsSettleAt("kal-meter", 1));  // the reader has gone, the device's thread scans
            QVERIFY(threadsSettleAt("kal-sigrok", 1)); // libsigrok's context, on a thread of its own
            emit test::control<QComboBox>(form, "ComboBox1")->activated(1);
            QCOMPARE(dialogs.messages.back(), QStringLiteral("Порт COM2 занят или отсутствует!"));
            QVERIFY(threadsSettleAt("kal-meter", 0));
            QVERIFY(threadsSettleAt("kal-sigrok", 0)); // with no device left, libsigrok's context has ended
            emit test::control<QComboBox>(form, "ComboBox1")->activated(0);
            QVERIFY(threadsSettleAt("kal-meter", 1));
        }
        QVERIFY(threadsSettleAt("kal-meter", 0));
        QVERIFY(threadsSettleAt("kal-sigrok", 0));
        qunsetenv("KALINTOR_COM2");
    }

private:
    test::ScriptedDialogs dialogs;
    store::ManualClock clock;
};

QTEST_MAIN(MeterChoiceTest)
#include "meter_choice_test.moc"
