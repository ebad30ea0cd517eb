/*
 * Checks the Cp1252 codec against fixed pairs of bytes and text, a round trip of all 256 byte
 * values, and strings it must refuse. decode turns bytes into a QString. encode fills an output
 * array, returns false on failure and can report the index of the failing character. canEncode and
 * unencodable answer without producing any bytes. Each data function feeds its rows, through
 * QFETCH, to the test of the same name.
 */
#include "platform/cp1252.h"

#include <QtTest>

class TestCp1252 : public QObject
{
    Q_OBJECT
private slots:
    void decodeKnownBytes_data();
    void decodeKnownBytes();
    void everyByteSurvivesARoundTrip();
    void encodeRefusesWhatTheCodePageCannotHold_data();
    void encodeRefusesWhatTheCodePageCannotHold();
    void unencodableNamesEachCharacterOnce_data();
    void unencodableNamesEachCharacterOnce();
};

void TestCp1252::decodeKnownBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("VERURUZI") << QStringLiteral("VERURUZI");
    QTest::newRow("latin accents") << QByteArray("\xE9t\xE9 \xE0 \xE7"
                                                 "a")
                                   << QStringLiteral("été à ça");
    QTest::newRow("degree and micro") << QByteArray("\xB0 \xB5") << QStringLiteral("° µ");
    QTest::newRow("euro") << QByteArray("\x80") << QStringLiteral("\u20AC");
    QTest::newRow("quotes and dashes") << QByteArray("\x91\x92\x93\x94\x96\x97")
                                       << QStringLiteral("\u2018\u2019\u201C\u201D\u2013\u2014");
    QTest::newRow("oe ligatures and caron")
        << QByteArray("\x8C\x9C\x8A\x9F") << QStringLiteral("\u0152\u0153\u0160\u0178");
    // These five bytes have no printable character in the code page. They decode to the C1 control
    // with the same number, so the round trip still gives back every byte.
    QTest::newRow("undefined bytes as controls")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    // The explicit length keeps the embedded zero; without it the array would stop at the zero and
    // hold only "a".
    QTest::newRow("zero byte") << QByteArray("a\0b", 3) << QStringView(u"a\u0000b", 3).toString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestCp1252::decodeKnownBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp1252::decode(bytes), text);
    // Every decoded row must also encode back to the same bytes, so decode and encode are checked
    // as inverses, and canEncode must agree.
    QByteArray back;
    QVERIFY(Cp1252::encode(text, back));
    QCOMPARE(back, bytes);
    QVERIFY(Cp1252::canEncode(text));
}

void TestCp1252::everyByteSurvivesARoundTrip()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Cp1252::decode(all);
    // One character per byte: a decoder that merged or dropped bytes would give fewer than 256.
    QCOMPARE(text.size(), 256);
    // Each byte gives a different character.
    QSet<QChar> seen(text.begin(), text.end());
    QCOMPARE(seen.size(), 256);
    QByteArray back;
    QVERIFY(Cp1252::encode(text, back));
    QCOMPARE(back, all);
}

void TestCp1252::encodeRefusesWhatTheCodePageCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("badIndex");
    QTest::newRow("greek delta") << QStringLiteral("p\u0394V") << qsizetype(1);
    QTest::newRow("subscript digit") << QStringLiteral("V\u2082") << qsizetype(1);
    // U+0080 is refused even though byte 0x80 exists, because that byte decodes to the euro sign;
    // taking it would make two characters share one byte.
    QTest::newRow("C1 control taken by the euro") << QStringLiteral("ab\u0080") << qsizetype(2);
    QTest::newRow("emoji outside the basic plane")
        << (QStringLiteral("gaz ") + QString::fromUcs4(U"\U0001F600")) << qsizetype(4);
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << qsizetype(0);
    // Only the first failure is reported: é encodes, α at index 1 fails, and β at index 2 is not
    // reported.
    QTest::newRow("first of several") << QStringLiteral("\u00E9\u03B1\u03B2") << qsizetype(1);
}

void TestCp1252::encodeRefusesWhatTheCodePageCannotHold()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, badIndex);
    // Both outputs start with junk, so the test proves that a failed encode empties the bytes and
    // overwrites the index.
    QByteArray bytes("left over");
    qsizetype index = -5;
    QVERIFY(!Cp1252::encode(text, bytes, &index));
    QCOMPARE(index, badIndex);
    QVERIFY(bytes.isEmpty());
    QVERIFY(!Cp1252::canEncode(text));
}

void TestCp1252::unencodableNamesEachCharacterOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("characters");
    const QString smile = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("a title the code page holds")
        << QStringLiteral("T (°C) – œuf € “x”") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("theta and delta, each once")
        << QStringLiteral("θ (°C) Δθ ΔV") << QStringLiteral("θΔ");
    QTest::newRow("outside the basic plane, whole")
        << (smile + QStringLiteral(" p") + smile) << smile;
    QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << QString(QChar(0xDC00));
}

void TestCp1252::unencodableNamesEachCharacterOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, characters);
    // The result names each offending character once, in the order it is first met, and keeps a
    // surrogate pair whole; an empty result must go with canEncode being true.
    QCOMPARE(Cp1252::unencodable(text), characters);
    QCOMPARE(Cp1252::canEncode(text), characters.isEmpty());
}

QTEST_MAIN(TestCp1252)
#include "tst_cp1252.moc"
