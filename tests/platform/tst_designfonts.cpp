/*
 * Checks that the fonts the program's designs name are installed and resolve, through DesignFonts,
 * to the expected substitute families. It also checks that the application's default font is the
 * one that windows draw with. Each family is checked both against DesignFonts::substituteOf and
 * against what the font system actually picks, read back through QFontInfo.
 */
#include "platform/designfonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

class TestDesignFonts : public QObject
{
    Q_OBJECT
private slots:
    void facesAreInstalled();
    void designFacesResolveToTheirSubstitutes_data();
    void designFacesResolveToTheirSubstitutes();
    void windowsDrawWithTheDefaultFace();
};

void TestDesignFonts::facesAreInstalled()
{
    const QStringList missing = DesignFonts::missingFamilies();
    // The failure message lists the missing families by name, so a failing run shows what to
    // install.
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("fonts missing: %1 (Debian packages fonts-liberation2 and "
                                       "fonts-dejavu-core; scripts/common.sh installs them)")
                            .arg(missing.join(QStringLiteral(", ")))));
}

void TestDesignFonts::designFacesResolveToTheirSubstitutes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnWith");

    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
    QTest::newRow("generic sans") << "Sans Serif" << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("generic serif") << "Serif" << "Liberation Serif";
    QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
    QTest::newRow("Liberation itself") << "Liberation Serif" << "Liberation Serif";
}

void TestDesignFonts::designFacesResolveToTheirSubstitutes()
{
    QFETCH(QString, family);
    QFETCH(QString, drawnWith);

    QCOMPARE(DesignFonts::substituteOf(family), drawnWith);
    QFont font(family);
    font.setPointSize(10);
    // QFontInfo reports the family actually used, so this checks the font system's own choice and
    // not only the DesignFonts table.
    QCOMPARE(QFontInfo(font).family(), drawnWith);
    // Same face, same room: a line of text measures as in the face itself.
    QFont face(drawnWith);
    face.setPointSize(10);
    const QString line = QStringLiteral("Pression (hPa) : 1013,25 — Volume");
    // Equal advances for the same line show that the requested family takes the same width as its
    // substitute.
    QCOMPARE(QFontMetrics(font).horizontalAdvance(line), QFontMetrics(face).horizontalAdvance(line));
}

void TestDesignFonts::windowsDrawWithTheDefaultFace()
{
    // The tests' windows, like the program's, take the default face.
    QCOMPARE(QApplication::font(), DesignFonts::defaultFont());
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    // A newly made widget takes the application font, so its point size shows what every new
    // window gets.
    QCOMPARE(QFontInfo(QWidget().font()).pointSize(), 8);
}

QTEST_MAIN(TestDesignFonts)
#include "tst_designfonts.moc"
