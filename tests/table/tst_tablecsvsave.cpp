// The CSV export where a save must fail: a full disk, a read-only folder, a folder of
// the name chosen. The old file stays byte for byte and the reason is French.

#include "platform/savefailures.h"
#include "table/tablecsv.h"
#include "table/valuetable.h"

#include <QTemporaryDir>
#include <QTest>

using SaveFailures::Place;
// Q_DECLARE_METATYPE lets QTest::addColumn and QFETCH carry the Place enum through each data row.
Q_DECLARE_METATYPE(SaveFailures::Place)

class TestTableCsvSave : public QObject
{
    Q_OBJECT
private slots:
    void oldFileStaysWhole_data();
    void oldFileStaysWhole();
};

// Each row pairs a way for the save to fail with a fragment that the French reason must contain;
// oldFileStaysWhole runs once per row.
void TestTableCsvSave::oldFileStaysWhole_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("says");
    QTest::newRow("full disk") << Place::FullDisk << QStringLiteral("taille permise");
    QTest::newRow("read-only folder") << Place::ReadOnlyFolder << QStringLiteral("accès refusé");
    QTest::newRow("folder of that name") << Place::FolderOfThatName << QStringLiteral("dossier");
}

void TestTableCsvSave::oldFileStaysWhole()
{
    QFETCH(Place, place);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString folder = dir.filePath(QStringLiteral("export"));
    const QByteArray old = SaveFailures::oldContent();
    const QString path = SaveFailures::prepare(place, folder, QStringLiteral("tableau.csv"), old);

    ValueTable table;
    table.setRows(30);
    // Rows 1 to 29 get comma-decimal text in all columns, for example row 2, column 3 gives
    // "23,5"; row 0 is left as it is.
    for (int r = 1; r < 30; ++r)
        for (int c = 0; c < ValueTable::Cols; ++c)
            table.setTextMatrix(r, c, QStringLiteral("%1,5").arg(r * 10 + c));
    QString reason;
    const bool saved =
        SaveFailures::runIn(place, [&] { return TableCsv::save(table, path, &reason); });
    // release comes before the checks because a failing QVERIFY returns at once, and the folder
    // must still be released.
    SaveFailures::release(folder);

    QVERIFY(!saved);
    QVERIFY2(reason.contains(says), qPrintable(reason));
    QVERIFY2(SaveFailures::isFrenchReason(reason), qPrintable(reason));
    // Here the path is itself a directory, so there are no old bytes to compare; it must still be
    // a directory after the failed save.
    if (place == Place::FolderOfThatName)
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(SaveFailures::contents(path), old);
    // An empty list means no other file derived from the name "tableau.csv" is left in the folder
    // after the failure.
    QCOMPARE(SaveFailures::leftovers(folder, QStringLiteral("tableau.csv")), QStringList());
}

QTEST_MAIN(TestTableCsvSave)
#include "tst_tablecsvsave.moc"
