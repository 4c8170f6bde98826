// The interval and divisions fields: key filter, strict conversion, clamping, up-down positions.
#include "text_tests.h"

#include "support/user_error_of.h"
#include "text/number_field.h"

#include <QTest>

using namespace kal::text;
using kal::test::userErrorOf;

namespace {

QString notAnIntegerText(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

} // namespace

class NumberFieldTest : public QObject {
    Q_OBJECT
private slots:
    void acceptsKey_data()
    {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << QChar('0') << true;
        QTest::newRow("5") << QChar('5') << true;
        QTest::newRow("9") << QChar('9') << true;
        QTest::newRow("backspace") << QChar('\b') << true;
        QTest::newRow("letter") << QChar('a') << false;
        QTest::newRow("blank") << QChar(' ') << false;
        QTest::newRow("minus") << QChar('-') << false;
        QTest::newRow("plus") << QChar('+') << false;
        QTest::newRow("comma") << QChar(',') << false;
        QTest::newRow("carriage return") << QChar('\r') << false;
        QTest::newRow("arabic-indic digit") << QChar(0x0661) << false;
    }
    void acceptsKey()
    {
        QFETCH(QChar, key);
        QFETCH(bool, accepted);
        QCOMPARE(kal::text::acceptsKey(key), accepted);
    }

    void toInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("plain") << "1000" << 1000;
        QTest::newRow("leading zeros") << "0100" << 100;
        QTest::newRow("plus sign") << "+5" << 5;
        QTest::newRow("minus sign") << "-5" << -5;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    }
    void toInteger()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(kal::text::toInteger(text), value);
    }

    void toIntegerRejects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("beyond 32 bits") << "99999999999";
        QTest::newRow("one above the largest") << "2147483648";
        QTest::newRow("one below the smallest") << "-2147483649";
        QTest::newRow("leading blank") << " 100";
        QTest::newRow("trailing blank") << "100 ";
        QTest::newRow("inner blank") << "1 0";
        QTest::newRow("sign alone") << "-";
        QTest::newRow("two signs") << "+-1";
        QTest::newRow("decimal comma") << "1,5";
        QTest::newRow("hexadecimal") << "0x10";
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF11));
    }
    void toIntegerRejects()
    {
        QFETCH(QString, text);
        QCOMPARE(userErrorOf([&] { kal::text::toInteger(text); }), notAnIntegerText(text));
    }

    void clampedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<QString>("clamped");
        QTest::newRow("divisions above") << "25" << 1 << 20 << "20";
        QTest::newRow("divisions zero") << "0" << 1 << 20 << "1";
        QTest::newRow("divisions inside") << "5" << 1 << 20 << "5";
        QTest::newRow("empty stays empty") << "" << 1 << 20 << "";
        QTest::newRow("text inside is kept as typed") << "050" << 1 << 100 << "050";
        QTest::newRow("interval single digit") << "5" << 100 << 60000 << "100";
        QTest::newRow("interval at the top") << "60000" << 100 << 60000 << "60000";
        QTest::newRow("interval above") << "60001" << 100 << 60000 << "60000";
        QTest::newRow("interval pasted negative") << "-5" << 100 << 60000 << "100";
    }
    void clampedText()
    {
        QFETCH(QString, text);
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(QString, clamped);
        QCOMPARE(kal::text::clampedText(text, lo, hi), clamped);
    }

    void clampedTextRejectsPastedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "abc";
        QTest::newRow("beyond 32 bits") << "99999999999";
    }
    void clampedTextRejectsPastedText()
    {
        QFETCH(QString, text);
        QCOMPARE(userErrorOf([&] { kal::text::clampedText(text, 100, 60000); }), notAnIntegerText(text));
    }

    void intervalFromText()
    {
        QCOMPARE(kal::text::intervalFromText(QString()), 1000);
        QCOMPARE(kal::text::intervalFromText(QStringLiteral("250")), 250);
    }

    void intervalPosition_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("position");
        QTest::newRow("150 ties to even 2") << 150 << 2;
        QTest::newRow("250 ties to even 2") << 250 << 2;
        QTest::newRow("350 ties to even 4") << 350 << 4;
        QTest::newRow("1050 ties to even 10") << 1050 << 10;
        QTest::newRow("1250 ties to even 12") << 1250 << 12;
        QTest::newRow("149 down") << 149 << 1;
        QTest::newRow("151 up") << 151 << 2;
        QTest::newRow("shortest") << 100 << 1;
        QTest::newRow("default") << 1000 << 10;
        QTest::newRow("longest") << 60000 << 600;
    }
    void intervalPosition()
    {
        QFETCH(int, interval);
        QFETCH(int, position);
        QCOMPARE(kal::text::intervalPosition(interval), position);
    }

    // A typed 1250 puts the up-down at 12; its up arrow (13) writes 1300, which stands.
    void typedIntervalThenUpArrow()
    {
        const QString typed = QStringLiteral("1250");
        QCOMPARE(kal::text::clampedText(typed, 100, 60000), typed);
        const int position = kal::text::intervalPosition(kal::text::intervalFromText(typed));
        QCOMPARE(position, 12);
        const QString text = intervalTextForPosition(position + 1);
        QCOMPARE(text, QStringLiteral("1300"));
        QCOMPARE(kal::text::clampedText(text, 100, 60000), text);
        QCOMPARE(kal::text::intervalPosition(kal::text::intervalFromText(text)), 13);
    }

    void divisionsFromText()
    {
        QCOMPARE(kal::text::divisionsFromText(QString()), 1);
        QCOMPARE(kal::text::divisionsFromText(QStringLiteral("7")), 7);
    }
};

int runNumberFieldTests(int argc, char **argv)
{
    NumberFieldTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "number_field_test.moc"
