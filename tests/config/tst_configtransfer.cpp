/*
 * Exercises ConfigTransfer::load and ConfigTransfer::save against a FakeTarget, whose calls list
 * records each step the target receives, and against real files in a temporary folder. Test files
 * come from RecordBytes: configTexts gives the texts of a configuration with a given row count and
 * optional header values, records packs texts into 128-byte records, and writeFile and readFile
 * move bytes to and from disk. A file holds 5 header records (signature, temperature, amount,
 * piston, row count), 9 cell records per row, 9 expression records and one format record, 15 + 9 ×
 * rows in all. Loads are checked for step order and for refusals that leave the target untouched.
 * Saves are checked for layout, round trips, and failures that keep the old file and caption.
 */
#include "config/configfile.h"
#include "config/configtransfer.h"
#include "config/faketarget.h"
#include "config/recordbytes.h"
#include "config/recordwriter.h"
#include "platform/savefailures.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using LoadResult = ConfigTransfer::LoadResult;
using RecordBytes::configTexts;
using RecordBytes::records;

// Registers the two enums with the meta-type system so addColumn and QFETCH can carry them as data
// columns.
Q_DECLARE_METATYPE(ConfigTransfer::LoadResult)
Q_DECLARE_METATYPE(SaveFailures::Place)

class TestConfigTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loadRunsTheStepsInOrder();
    void loadKeepsTheRowCountWhenTheFileGivesNone();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void aStepTheTargetRefusesStopsTheLoad();
    void saveThenLoadGivesBackTheSameState();
    void saveWritesFifteenPlusNineRecordsPerRow();
    void failedSaveKeepsTheOldFileAndTheCaption();
    void textTheFileCannotHoldIsNotSaved();
    void failedSaveNamesTheFileAndTheReason_data();
    void failedSaveNamesTheFileAndTheReason();
    void largeSaveGoesToTheFileInPieces_data();
    void largeSaveGoesToTheFileInPieces();

private:
    // One folder serves every test function, since init only checks it; tests pick distinct file
    // names, and refusedFilesChangeNothing removes its shared name before each row.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestConfigTransfer::init()
{
    QVERIFY(m_dir.isValid());
}

void TestConfigTransfer::loadRunsTheStepsInOrder()
{
    const QString file = path(QStringLiteral("ordre.P04"));
    QByteArrayList texts = configTexts(3, " 5069", " 1500.4", " 300", " 3", "0.00E+00");
    // Index 5 is the first cell record; after 3 rows × 9 = 27 cells, index 32 is expression 0, so
    // index 36 is expression 4, which the load must pass on as written.
    texts[5 + 27 + 4] = "C1 + C2"; // record 6 + 27 + 4: exprcol(4)
    QVERIFY(RecordBytes::writeFile(file, records(texts)));

    FakeTarget target;
    // The expected calls fix the order: slider values, piston and rows first, then the 3 × 9 = 27
    // cells, the nine expressions and the format, then formattab and four more calls with no
    // argument, and the caption last; the amount text " 1500.4" reaches Slidernb as 1500.
    QCOMPARE(ConfigTransfer::load(file, target), LoadResult::Loaded);
    const QStringList expected{"sliderT 5069",
                               "Slidernb 1500",
                               "piston 300",
                               "Rows 3",
                               "cells 27",
                               "exprcol 0 ",
                               "exprcol 1 ",
                               "exprcol 2 ",
                               "exprcol 3 ",
                               "exprcol 4 C1 + C2",
                               "exprcol 5 ",
                               "exprcol 6 ",
                               "exprcol 7 ",
                               "exprcol 8 ",
                               "formatnum 0.00E+00",
                               "formattab",
                               "Slidernb_MouseUp",
                               "fitEnclosure",
                               "rescalePartx",
                               "majmano",
                               "caption Veruruzi Zuziva - " + file};
    QCOMPARE(target.calls, expected);
    QCOMPARE(target.rows, 3);
    // configTexts puts C1 to C9 in row 0 and "row,column" in the other rows, as these two reads
    // show.
    QCOMPARE(target.TextMatrix(0, 8), QStringLiteral("C9"));
    QCOMPARE(target.TextMatrix(2, 5), QStringLiteral("2,5"));
    QCOMPARE(target.caption, QStringLiteral("Veruruzi Zuziva - ") + file);
}

void TestConfigTransfer::loadKeepsTheRowCountWhenTheFileGivesNone()
{
    const QString file = path(QStringLiteral("sans-lignes.P04"));
    QVERIFY(
        RecordBytes::writeFile(file, records(configTexts(5, " 7069", " 2000", " 565", "rien"))));
    FakeTarget target;
    // The target starts at 5 rows and the calls from setRows are cleared, so any Rows call seen
    // afterwards came from the load; record 5 holds "rien", no number, and the load goes on with
    // the 5 rows it has, 45 cells.
    target.setRows(5);
    target.calls.clear();
    QCOMPARE(ConfigTransfer::load(file, target), LoadResult::Loaded);
    QVERIFY(!target.calls.join(u'|').contains(QLatin1String("Rows")));
    QVERIFY(target.calls.contains(QStringLiteral("cells 45")));
    QCOMPARE(target.TextMatrix(4, 8), QStringLiteral("4,8"));
}

void TestConfigTransfer::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<ConfigTransfer::LoadResult>("result");
    QTest::addColumn<QString>("says"); // a part of the detail; empty: none is needed

    const QByteArray good = records(configTexts(11));
    // Missing, empty or unsigned files are NotConfiguration; a file that is signed but damaged is
    // a ReadFailure whose detail names the damaged record.
    QTest::newRow("no such file") << QByteArray() << false << LoadResult::NotConfiguration
                                  << QStringLiteral("introuvable");
    QTest::newRow("empty file") << QByteArray() << true << LoadResult::NotConfiguration
                                << QString();
    // Only the first 128-byte record is replaced, so the rest is an intact 11-row configuration.
    QTest::newRow("wrong signature") << records({"GAZPARFA"}) + good.mid(128) << true
                                     << LoadResult::NotConfiguration << QString();
    // 11 rows need 15 + 9 × 11 = 114 records, so the first 100 leave the file short, and the
    // detail gives both counts.
    QTest::newRow("shorter than its record map")
        << good.left(100 * 128) << true << LoadResult::ReadFailure
        << QStringLiteral("le fichier a 100 enregistrements, et une configuration de 11 lignes "
                          "en a 114");
    QByteArray damaged = good;
    // Byte 50 × 128 starts record 51; minus the 5 header records it is cell 45 = 5 × 9 + 0, row 5
    // column C1, as the expected detail says.
    damaged[50 * 128] = '\x7F'; // a cell's length: 127
    QTest::newRow("length above 126")
        << damaged << true << LoadResult::ReadFailure
        << QStringLiteral("l'enregistrement 51 (la cellule de la ligne 5, colonne C1) est "
                          "endommagé");
    // The row count text is a valid number far beyond the 11 rows the records hold; the detail
    // quotes it as read.
    QTest::newRow("huge row count")
        << records(configTexts(11, " 7069", " 2000", " 565", " 2000000000")) << true
        << LoadResult::ReadFailure
        << QStringLiteral("le nombre de lignes (enregistrement 5) vaut « 2000000000 »");
    QTest::newRow("temperature out of range")
        << records(configTexts(11, " 9000", " 2000", " 565")) << true << LoadResult::ReadFailure
        << QStringLiteral("la température (enregistrement 2) vaut « 9000 », hors des valeurs "
                          "permises (69 à 8118)");
    QTest::newRow("amount not a number")
        << records(configTexts(11, " 7069", "beaucoup", " 565")) << true
        << LoadResult::ReadFailure
        << QStringLiteral("la quantité de matière (enregistrement 3) vaut « beaucoup »");
    QTest::newRow("piston out of its limits")
        << records(configTexts(11, " 7069", " 2000", " 20")) << true << LoadResult::ReadFailure
        << QStringLiteral("la position du piston (enregistrement 4) vaut « 20 »");
    // A single record holds the signature and nothing follows it, so reading stops before record
    // 2.
    QTest::newRow("signature only") << records({"VERURUZI"}) << true << LoadResult::ReadFailure
                                    << QStringLiteral("le fichier s'arrête avant "
                                                      "l'enregistrement 2 (la température)");
}

void TestConfigTransfer::refusedFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(ConfigTransfer::LoadResult, result);
    QFETCH(QString, says);
    const QString file = path(QStringLiteral("refus.P04"));
    // Every row uses the same name in the shared folder, so the file from an earlier row is
    // removed first; the no-such-file row relies on that.
    QFile::remove(file);
    if (exists)
        QVERIFY(RecordBytes::writeFile(file, bytes));

    FakeTarget target;
    // cells is flat with 9 columns per row, so index 10 is row 1 column 1; this value and an empty
    // calls list after the load show that a refused load sends the target nothing.
    target.cells[1 * 9 + 1] = QStringLiteral("12,5");
    QString detail;
    QCOMPARE(ConfigTransfer::load(file, target, &detail), result);
    QCOMPARE(target.calls, QStringList());
    QCOMPARE(target.TextMatrix(1, 1), QStringLiteral("12,5"));
    QCOMPARE(QFileInfo::exists(file), exists); // a load never creates a file
    // A refusal names the file and tells why.
    if (!says.isEmpty()) {
        // The detail gives the path with native separators.
        QVERIFY2(detail.contains(QDir::toNativeSeparators(file)), qPrintable(detail));
        QVERIFY2(detail.contains(says), qPrintable(detail));
    }
}

void TestConfigTransfer::aStepTheTargetRefusesStopsTheLoad()
{
    const QString file = path(QStringLiteral("refus-cible.P04"));
    QVERIFY(RecordBytes::writeFile(file, records(configTexts(4))));

    FakeTarget slider;
    // Refusing Slidernb ends the load right after that call: the piston, rows and later steps
    // never come.
    slider.refuseSlidernb = true;
    QString detail;
    QCOMPARE(ConfigTransfer::load(file, slider, &detail), LoadResult::ReadFailure);
    QVERIFY2(detail.contains(QDir::toNativeSeparators(file)), qPrintable(detail));
    QCOMPARE(slider.calls, (QStringList{"sliderT 7069", "Slidernb 2000"}));

    FakeTarget table;
    // Refusing the row count stops after Rows 4, and the caption, which comes last, stays empty.
    table.refuseRows = true;
    QCOMPARE(ConfigTransfer::load(file, table), LoadResult::ReadFailure);
    QCOMPARE(table.calls, (QStringList{"sliderT 7069", "Slidernb 2000", "piston 565", "Rows 4"}));
    QCOMPARE(table.caption, QString());
}

void TestConfigTransfer::saveThenLoadGivesBackTheSameState()
{
    FakeTarget saved;
    // Non-default values in every part the file holds, including header cells with accents and
    // symbols, so the round trip compares each part.
    saved.sliderT = 1234;
    saved.Slidernb = 2990;
    saved.piston = 700;
    saved.setRows(6);
    saved.cells[0] = QStringLiteral("V (mL)");
    saved.cells[2] = QStringLiteral("T (°C) — élève");
    saved.cells[1 * 9 + 0] = QStringLiteral("48,1");
    saved.cells[5 * 9 + 8] = QStringLiteral("-3,5E-02");
    saved.expressions[1] = QStringLiteral("C1 * 2 + 3");
    saved.format = QStringLiteral("########0.000");
    const QString file = path(QStringLiteral("aller-retour.P04"));
    const ConfigTransfer::SaveResult result = ConfigTransfer::save(file, saved);
    QVERIFY(result.ok);
    // A successful save sets the caption to the saved path.
    QCOMPARE(saved.caption, QStringLiteral("Veruruzi Zuziva - ") + file);

    FakeTarget loaded;
    QCOMPARE(ConfigTransfer::load(file, loaded), LoadResult::Loaded);
    QCOMPARE(loaded.sliderT, 1234);
    QCOMPARE(loaded.Slidernb, 2990);
    QCOMPARE(loaded.piston, 700.0);
    QCOMPARE(loaded.rows, 6);
    QCOMPARE(loaded.cells, saved.cells);
    QCOMPARE(loaded.expressions, saved.expressions);
    QCOMPARE(loaded.format, saved.format);
    QCOMPARE(loaded.caption, saved.caption);
}

void TestConfigTransfer::saveWritesFifteenPlusNineRecordsPerRow()
{
    // For 2 rows the file is (15 + 18) × 128 = 4224 bytes; 11 and 101 rows give 114 and 924
    // records.
    for (int rows : {2, 11, 101}) {
        FakeTarget target;
        target.setRows(rows);
        const QString file = path(QStringLiteral("lignes-%1.P04").arg(rows));
        QVERIFY(ConfigTransfer::save(file, target).ok);
        QCOMPARE(QFileInfo(file).size(), (15 + 9 * rows) * 128);
        // Empty cells are records of length 0.
        const QByteArray bytes = RecordBytes::readFile(file);
        // Offset 17 records is record 18: after the 5 header records, row 0 fills records 6 to 14,
        // so record 18 is row 1 column 3, empty here; its first two bytes, the length, are zero.
        QCOMPARE(bytes.mid((6 + 9 + 3 - 1) * 128, 2), QByteArray("\0\0", 2));
        // The example bytes: the signature, then the temperature at byte 128.
        QCOMPARE(bytes.left(10), QByteArray::fromHex("08005645525552555A49"));
        QCOMPARE(bytes.mid(128, 7), QByteArray::fromHex("05002037303639"));
    }
    // A smaller table written over a larger file leaves no old records.
    FakeTarget small;
    small.setRows(2);
    const QString file = path(QStringLiteral("lignes-101.P04"));
    QVERIFY(ConfigTransfer::save(file, small).ok);
    QCOMPARE(QFileInfo(file).size(), 33 * 128);
}

void TestConfigTransfer::failedSaveKeepsTheOldFileAndTheCaption()
{
    const QString file = path(QStringLiteral("ancien.P04"));
    const QByteArray old = records(configTexts(11));
    QVERIFY(RecordBytes::writeFile(file, old));
    FakeTarget target;
    target.setRows(60);

    // The disk fills up after 4 kB.
    struct rlimit saved;
    // The size limit applies to every file this process writes; 60 rows need (15 + 540) × 128 =
    // 71040 bytes, well over 4096, and the old 114-record file is already larger than the limit.
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes writes past the limit fail with an error instead of ending the
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the signal handler are put back before any check, since a failing QCOMPARE or
    // QVERIFY returns at once and would leave them set.
    const bool ok = ConfigTransfer::save(file, target).ok;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!ok);
    // A failed save leaves the old file byte for byte and the caption unset.
    QCOMPARE(RecordBytes::readFile(file), old);
    QCOMPARE(target.caption, QString());
    // Into a folder that does not exist.
    QVERIFY(!ConfigTransfer::save(path(QStringLiteral("absent/x.P04")), target).ok);
    QCOMPARE(target.caption, QString());
}

void TestConfigTransfer::textTheFileCannotHoldIsNotSaved()
{
    const QString file = path(QStringLiteral("grec.P04"));
    const QByteArray old = records(configTexts(11));
    QVERIFY(RecordBytes::writeFile(file, old));
    FakeTarget target;
    // cells[3] is row 0 column 3, which the detail names C4, quoting the character it cannot
    // write.
    target.cells[3] = QStringLiteral("Δp");
    const ConfigTransfer::SaveResult result = ConfigTransfer::save(file, target);
    QVERIFY(!result.ok);
    QVERIFY2(result.detail.contains(QStringLiteral("« Δ »")), qPrintable(result.detail));
    QVERIFY(result.detail.contains(QStringLiteral("C4")));
    QCOMPARE(RecordBytes::readFile(file), old);
    QCOMPARE(target.caption, QString());
}

void TestConfigTransfer::failedSaveNamesTheFileAndTheReason_data()
{
    QTest::addColumn<SaveFailures::Place>("place");
    QTest::addColumn<QString>("says");
    QTest::newRow("full disk") << SaveFailures::Place::FullDisk
                               << QStringLiteral("le fichier dépasse la taille permise");
    QTest::newRow("read-only folder")
        << SaveFailures::Place::ReadOnlyFolder << QStringLiteral("accès refusé");
    QTest::newRow("folder of that name")
        << SaveFailures::Place::FolderOfThatName << QStringLiteral("ce nom est celui d'un dossier");
}

void TestConfigTransfer::failedSaveNamesTheFileAndTheReason()
{
    QFETCH(SaveFailures::Place, place);
    QFETCH(QString, says);
    QVERIFY(HostileFiles::openToOthers(m_dir.path()));
    // Each data row works in its own folder, named after its data tag.
    const QString folder = path(QString::fromLatin1(QTest::currentDataTag()));
    const QByteArray old = records(configTexts(11));
    const QString file = SaveFailures::prepare(place, folder, QStringLiteral("gaz.P04"), old);
    FakeTarget target;
    ConfigTransfer::SaveResult result;
    // runIn gets the save as a callback returning whether it succeeded; result is captured by
    // reference to be checked afterwards.
    SaveFailures::runIn(place, [&] {
        result = ConfigTransfer::save(file, target);
        return result.ok;
    });
    // release comes before any check, so a failing check cannot skip it.
    SaveFailures::release(folder);
    QVERIFY(!result.ok);
    QVERIFY2(result.detail.contains(QStringLiteral("« %1 »").arg(QDir::toNativeSeparators(file))),
             qPrintable(result.detail));
    QVERIFY2(result.detail.contains(says), qPrintable(result.detail));
    QVERIFY2(SaveFailures::isFrenchReason(result.detail), qPrintable(result.detail));
    // Where the file name is a folder there are no old bytes to compare.
    if (place != SaveFailures::Place::FolderOfThatName)
        QCOMPARE(RecordBytes::readFile(file), old);
    QCOMPARE(SaveFailures::leftovers(folder, QStringLiteral("gaz.P04")), QStringList());
    QCOMPARE(target.caption, QString());
}

void TestConfigTransfer::largeSaveGoesToTheFileInPieces_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("diskRoom"); // bytes a file may take; 0: no limit
    // The whole file is (15 + 9 × 3000) × 128 = 3,457,920 bytes: 600 KiB = 614,400 stops the save
    // early, and 10 bytes short stops it only in the last piece.
    QTest::newRow("3,000 rows") << 3000 << qint64(0);
    QTest::newRow("the disk full after the first pieces") << 3000 << qint64(600 * 1024);
    QTest::newRow("the disk full at the last piece") << 3000 << qint64((15 + 9 * 3000) * 128 - 10);
}

void TestConfigTransfer::largeSaveGoesToTheFileInPieces()
{
    // The file written piece by piece holds exactly the records of the whole
    // configuration; a disk that fills up halfway leaves the old file.
    QFETCH(int, rows);
    QFETCH(qint64, diskRoom);
    FakeTarget target;
    QVERIFY(target.setRows(rows));
    // Row 0 keeps its default cells; the others vary in text, row 3 column 1 being "6,3".
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 9; ++c)
            QVERIFY(target.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r * (c + 1)).arg(r % 97)));
    target.setExprcol(2, QStringLiteral("C1*C2"));
    target.setFormatnum(QStringLiteral("0.00"));
    // The bytes of the whole configuration, built in memory in one go by capture and
    // ConfigFile::write, against which the file written in pieces is compared.
    RecordWriter whole;
    QVERIFY(ConfigFile::write(ConfigTransfer::capture(target), whole));

    const QString file = path(QStringLiteral("grand.P04"));
    const QByteArray old = records(configTexts(11));
    QVERIFY(RecordBytes::writeFile(file, old));
    ConfigTransfer::SaveResult result;
    if (diskRoom > 0) {
        // full exists only within this block, around this one save.
        const SaveFailures::FullDisk full{static_cast<rlim_t>(diskRoom)};
        result = ConfigTransfer::save(file, target);
    } else {
        result = ConfigTransfer::save(file, target);
    }
    QCOMPARE(result.ok, diskRoom == 0);
    QCOMPARE(RecordBytes::readFile(file), diskRoom == 0 ? whole.data() : old);
    if (diskRoom > 0)
        QVERIFY2(result.detail.contains(QStringLiteral("taille permise")), qPrintable(result.detail));
    // Hidden files count too: after success or failure only grand.P04 may be there.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("grand*")}, QDir::Files | QDir::Hidden),
             QStringList{"grand.P04"});
}

QTEST_MAIN(TestConfigTransfer)
#include "tst_configtransfer.moc"
