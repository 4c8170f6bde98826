#include "meter_tests.h"

#include "meter/reply_parser.h"
#include "text/reading_texts.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace kal::meter;

Q_DECLARE_METATYPE(kal::meter::ReplyKind)

namespace {

/// The usual setting of a reply: 'xx' CR LF, the line, CR LF, then the start of the next line.
QByteArray framed(const QByteArray &line)
{
    return QByteArray("xx\r\n") + line + "\r\n+1.2";
}

} // namespace

class ReplyParserTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void repeatedStepsAgree();
    void overloadMarkWins_data();
    void overloadMarkWins();
    void convertField_data();
    void convertField();
    void tinyValuesKeepTheirSign();
    void captions_data();
    void captions();
};

void ReplyParserTest::parse_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<ReplyKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<char>("unit");
    QTest::addColumn<bool>("alternating");
    QTest::addColumn<double>("value");

    const auto reading = ReplyKind::Reading;
    const auto bad = ReplyKind::Unconvertible;
    const auto none = ReplyKind::NoLine;

    // Typical replies.
    QTest::newRow("direct voltage") << framed("+1.23456V") << reading << "+1,23456" << 'V' << false << 1.23456;
    QTest::newRow("alternating voltage") << framed("A0.12345V") << reading << "0,12345" << 'V' << true << 0.12345;
    QTest::newRow("direct current, bare point")
        << framed("-.012345A") << reading << "-0,012345" << 'A' << false << -0.012345;
    QTest::newRow("alternating current, bare point")
        << framed("A.123456A") << reading << "0,123456" << 'A' << true << 0.123456;
    QTest::newRow("resistance, leading blank")
        << framed(" 12.3456O") << reading << " 12,3456" << 'O' << false << 12.3456;
    QTest::newRow("frequency, no point") << framed("+0012345Z") << reading << "+0012345" << 'Z' << false << 12345.0;
    QTest::newRow("unknown unit still converts")
        << framed("+1.23456L") << reading << "+1,23456" << 'L' << false << 1.23456;

    // Which line is taken.
    QTest::newRow("full window shows the oldest complete line")
        << QByteArray("456V\r\n+1.23456V\r\n+1.23457V\r\n+1.23458V\r\n+1.23459V\r\n+1.2") << reading << "+1,23456"
        << 'V' << false << 1.23456;
    QTest::newRow("full window starting on a line passes it over")
        << QByteArray("+1.23451V\r\n+1.23452V\r\n+1.23453V\r\n+1.23454V\r\n+1.2345567") << reading << "+1,23452" << 'V'
        << false << 1.23452;
    QTest::newRow("empty window") << QByteArray() << none << "" << '\0' << false << 0.0;
    QTest::newRow("only line at position 1") << QByteArray("+1.23456V\r\n") << none << "" << '\0' << false << 0.0;
    QTest::newRow("one character in front")
        << QByteArray("x+1.23456V\r\n") << reading << "+1,23456" << 'V' << false << 1.23456;
    QTest::newRow("incomplete line only") << QByteArray("x+1.23456V\r") << none << "" << '\0' << false << 0.0;
    QTest::newRow("no CR LF at all") << QByteArray(40, '5') << none << "" << '\0' << false << 0.0;
    QTest::newRow("ten characters: the last nine")
        << framed("X+1.23456V") << reading << "+1,23456" << 'V' << false << 1.23456;
    QTest::newRow("eight characters: taken with the LF before")
        << framed("+1.2345V") << bad << "\n+1,2345" << 'V' << false << 0.0;
    QTest::newRow("seven characters: never taken")
        << QByteArray("xx\r\n+1.234V\r\n") << none << "" << '\0' << false << 0.0;
    QTest::newRow("overload tail L CR LF is no overload")
        << QByteArray("L\r\n+1.23456V\r\n") << reading << "+1,23456" << 'V' << false << 1.23456;
    QTest::newRow("OL without CR LF behind is no overload")
        << QByteArray("x+1.23456V\r\nOL") << reading << "+1,23456" << 'V' << false << 1.23456;

    // Field texts.
    QTest::newRow("blank before the sign") << framed(" -.12345V") << reading << " -0,12345" << 'V' << false << -0.12345;
    QTest::newRow("two points") << framed("+1.2.345V") << bad << "+1,2,345" << 'V' << false << 0.0;
    QTest::newRow("alternating, bare point after sign")
        << framed("A-.12345V") << reading << "-0,12345" << 'V' << true << -0.12345;
    QTest::newRow("blanks behind") << framed("  12.34 O") << reading << "  12,34 " << 'O' << false << 12.34;
    QTest::newRow("exponent") << framed("+1.23E+3V") << reading << "+1,23E+3" << 'V' << false << 1230.0;
    QTest::newRow("exponent too large") << framed(" 1.2E999V") << bad << " 1,2E999" << 'V' << false << 0.0;
    QTest::newRow("exponent too small rounds to zero")
        << framed("1.0E-999V") << reading << "1,0E-999" << 'V' << false << 0.0;
    QTest::newRow("all blanks") << framed("        V") << bad << "        " << 'V' << false << 0.0;
    QTest::newRow("lone comma behind blanks") << framed("   .    V") << reading << "   ,    " << 'V' << false << 0.0;
    QTest::newRow("sign and point") << framed("      +.V") << reading << "      +0," << 'V' << false << 0.0;
    QTest::newRow("tab") << framed("\t12.3456O") << bad << "\t12,3456" << 'O' << false << 0.0;
    QTest::newRow("letters") << framed("+1.2x456N") << bad << "+1,2x456" << 'N' << false << 0.0;
    QTest::newRow("zero byte") << framed(QByteArray("+1.2\0"
                                                    "456V",
                                                    9))
                               << bad
                               << QString::fromLatin1("+1,2\0"
                                                      "456",
                                                      8)
                               << 'V' << false << 0.0;
    QTest::newRow("high bytes are Latin-1") << framed("+1.2\xB0\xFF"
                                                      "56V")
                                            << bad
                                            << QString::fromLatin1("+1,2\xB0\xFF"
                                                                   "56")
                                            << 'V' << false << 0.0;
    QTest::newRow("high unit byte") << framed("+1.23456\xC9") << reading << "+1,23456" << '\xC9' << false << 1.23456;
    QTest::newRow("nothing but high bytes") << QByteArray(54, '\x80') << none << "" << '\0' << false << 0.0;
}

void ReplyParserTest::parse()
{
    QFETCH(QByteArray, window);
    QFETCH(ReplyKind, kind);
    QFETCH(QString, field);
    QFETCH(char, unit);
    QFETCH(bool, alternating);
    QFETCH(double, value);

    const Reply reply = parseReply(window);
    QCOMPARE(reply.kind, kind);
    QCOMPARE(reply.field, field);
    QCOMPARE(reply.unit, unit);
    QCOMPARE(reply.alternating, alternating);
    QCOMPARE(reply.value, value);
}

void ReplyParserTest::repeatedStepsAgree()
{
    const QByteArray window = framed("A.123456A");
    const Reply first = parseReply(window);
    const Reply second = parseReply(window);
    QCOMPARE(first.kind, ReplyKind::Reading);
    QCOMPARE(second.kind, first.kind);
    QCOMPARE(second.field, first.field);
    QCOMPARE(second.value, first.value);
}

void ReplyParserTest::overloadMarkWins_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::newRow("mark alone") << QByteArray("OL\r\n");
    QTest::newRow("line ending in OL") << QByteArray("x      OL\r\n");
    QTest::newRow("valid lines after the mark") << QByteArray("OL\r\n+1.23456V\r\n+1.23457V\r\n");
    QTest::newRow("mark behind valid lines")
        << QByteArray("3456V\r\n+1.23456V\r\n+1.23457V\r\n+1.23458V\r\n    OL\r\n");
}

void ReplyParserTest::overloadMarkWins()
{
    QFETCH(QByteArray, window);
    const Reply reply = parseReply(window);
    QCOMPARE(reply.kind, ReplyKind::Overload);
    QVERIFY(reply.field.isEmpty());
}

void ReplyParserTest::convertField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<double>("value");

    QTest::newRow("sign, digits, comma, digits") << "+1,23456" << true << 1.23456;
    QTest::newRow("negative") << "-0,012345" << true << -0.012345;
    QTest::newRow("blanks both sides") << "  7  " << true << 7.0;
    QTest::newRow("comma first") << ",5" << true << 0.5;
    QTest::newRow("comma last") << "5," << true << 5.0;
    QTest::newRow("comma alone") << "," << true << 0.0;
    QTest::newRow("signed comma alone") << " -, " << true << 0.0;
    QTest::newRow("exponent") << "1,5E+2" << true << 150.0;
    QTest::newRow("small e, negative exponent") << "1e-3" << true << 0.001;
    QTest::newRow("exponent after comma alone") << ",e5" << true << 0.0;
    QTest::newRow("leading zeros") << "000000000000000000001" << true << 1.0;
    QTest::newRow("significant digit far right") << "0,000000000000000000001e21" << true << 1.0;
    QTest::newRow("largest double") << "1,7976931348623157e308" << true << std::numeric_limits<double>::max();
    QTest::newRow("denormal") << "1e-320" << true << 1e-320;
    QTest::newRow("underflow") << "1e-999" << true << 0.0;
    QTest::newRow("huge negative exponent") << "1e-99999999999999999999" << true << 0.0;
    QTest::newRow("zero with huge exponent") << "0e99999999999999999999" << true << 0.0;

    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("sign only") << "+" << false << 0.0;
    QTest::newRow("exponent only") << "e5" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent sign without digits") << "1e+" << false << 0.0;
    QTest::newRow("point instead of comma") << "1.5" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("blank inside") << "1 2" << false << 0.0;
    QTest::newRow("two signs") << "+-1" << false << 0.0;
    QTest::newRow("blank between sign and digits") << "- 1" << false << 0.0;
    QTest::newRow("comma in exponent") << "1e1,5" << false << 0.0;
    QTest::newRow("tab") << "\t1" << false << 0.0;
    QTest::newRow("line feed behind") << "1\n" << false << 0.0;
    QTest::newRow("zero character") << QString::fromLatin1("1\0", 2) << false << 0.0;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\xEF\xBC\x91") << false << 0.0;
    QTest::newRow("Latin-1 letter") << QString::fromLatin1("1\xE9") << false << 0.0;
    QTest::newRow("infinity word") << "INF" << false << 0.0;
    QTest::newRow("nan word") << "nan" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("just above the largest double") << "1,8e308" << false << 0.0;
    QTest::newRow("negative overflow") << "-1,8e308" << false << 0.0;
    QTest::newRow("huge exponent") << "1e99999999999999999999" << false << 0.0;
}

void ReplyParserTest::convertField()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(double, value);

    const std::optional<double> result = kal::meter::convertField(text);
    QCOMPARE(result.has_value(), converts);
    if (converts)
        QCOMPARE(*result, value);
}

void ReplyParserTest::tinyValuesKeepTheirSign()
{
    const std::optional<double> negative = kal::meter::convertField(QStringLiteral("-1e-999"));
    QVERIFY(negative.has_value());
    QCOMPARE(*negative, 0.0);
    QVERIFY(std::signbit(*negative));
    QVERIFY(!std::signbit(*kal::meter::convertField(QStringLiteral("1e-999"))));
}

void ReplyParserTest::captions_data()
{
    QTest::addColumn<char>("unit");
    QTest::addColumn<bool>("alternating");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("caption");

    QTest::newRow("V direct") << 'V' << false << "Постоянное напряжение, В:"
                              << "|Постоянное напряжение|В";
    QTest::newRow("V alternating") << 'V' << true << "Переменное напряжение, В:"
                                   << "|Переменное напряжение|В";
    QTest::newRow("A direct") << 'A' << false << "Постоянный ток, А:"
                              << "|Постоянный ток|А";
    QTest::newRow("A alternating") << 'A' << true << "Переменный ток, А:"
                                   << "|Переменный ток|А";
    QTest::newRow("O direct") << 'O' << false << "Сопротивление, кОм:"
                              << "|Сопротивление|кОм";
    QTest::newRow("O alternating") << 'O' << true << "Сопротивление, кОм:"
                                   << "|Сопротивление|кОм";
    QTest::newRow("Z direct") << 'Z' << false << "Частота, кГц:"
                              << "|Частота|кГц";
    QTest::newRow("Z alternating") << 'Z' << true << "Частота, кГц:"
                                   << "|Частота|кГц";
    QTest::newRow("N direct") << 'N' << false << "Емкость, нФ:"
                              << "|Емкость|нФ";
    QTest::newRow("N alternating") << 'N' << true << "Емкость, нФ:"
                                   << "|Емкость|нФ";
    QTest::newRow("lower-case v") << 'v' << false << QString() << QString();
    QTest::newRow("L") << 'L' << false << QString() << QString();
    QTest::newRow("zero") << '\0' << false << QString() << QString();
    QTest::newRow("high byte") << '\xC2' << true << QString() << QString();
}

void ReplyParserTest::captions()
{
    QFETCH(char, unit);
    QFETCH(bool, alternating);
    QFETCH(QString, heading);
    QFETCH(QString, caption);

    const std::optional<kal::measure::Reading> quantity = quantityOfReply(unit, alternating);
    QCOMPARE(quantity ? kal::text::headingText(*quantity) : QString(), heading);
    QCOMPARE(quantity ? kal::text::dialCaptionText(*quantity) : QString(), caption);
    QCOMPARE(quantity.has_value(), !heading.isEmpty());
}

int runReplyParserTests(int argc, char **argv)
{
    ReplyParserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "reply_parser_test.moc"
