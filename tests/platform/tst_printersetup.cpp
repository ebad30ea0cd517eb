/*
 * Checks that, on a machine with no printer, the printer set-up asks for a PDF file in a save
 * dialog. A zero-delay timer is queued before PrinterSetUp::choose, so it fires inside the
 * dialog's modal loop. There it records the dialog's title, proposed name, folder and filters,
 * then cancels the dialog or answers it with a typed name. Once choose returns, the test checks
 * how the dialog looked and that the printer was switched to PDF output with the expected file, or
 * left as it was after a cancel.
 */
#include "platform/printersetup.h"
#include "platform/savedialoganswer.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The printer set-up on a machine without printer: the PDF file asked in a
// save dialog.
class TestPrinterSetUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfFileChosen_data();
    void pdfFileChosen();

private:
    QTemporaryDir m_dir;
};

void TestPrinterSetUp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // QSKIP in initTestCase skips every test of the class, because with a printer the timer below
    // would find no QFileDialog.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("A printer is installed: the print dialog opens instead of the file dialog");
}

void TestPrinterSetUp::pdfFileChosen_data()
{
    QTest::addColumn<QString>("typed");   // empty: the dialog is cancelled
    QTest::addColumn<QString>("written"); // the printer's file, empty when cancelled
    // Only a name with no dot gets ".pdf" added. "Rapport.PDF" shows that the extension is matched
    // regardless of case, and "séance 2.b" shows that any extension the user types is kept.
    QTest::newRow("no extension") << "rapport" << "rapport.pdf";
    QTest::newRow("pdf") << "rapport.pdf" << "rapport.pdf";
    QTest::newRow("PDF in capitals") << "Rapport.PDF" << "Rapport.PDF";
    QTest::newRow("another extension is the user's") << "notes.txt" << "notes.txt";
    QTest::newRow("a dot inside the name") << "séance 2.b" << "séance 2.b";
    QTest::newRow("cancelled") << "" << "";
}

void TestPrinterSetUp::pdfFileChosen()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const QString title = QStringLiteral("Imprimer la séance");
    const QString suggested = QDir(m_dir.path()).filePath(QStringLiteral("séance.pdf"));

    QString shownTitle;
    QString shownName;
    QString shownFolder;
    QStringList shownFilters;
    // The lambda captures the locals by reference; this works because choose only returns after
    // the dialog has closed, and the lambda has run by then.
    QTimer::singleShot(0, this, [&] {
        auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(files);
        shownTitle = files->windowTitle();
        // canonicalPath resolves symbolic links in the temporary path, so the folder compares
        // equal to the one checked after choose.
        shownFolder = QDir(files->directory()).canonicalPath();
        shownFilters = files->nameFilters();
        // The line edit is looked up by object name; if it is not found, shownName stays empty and
        // the comparison with "séance.pdf" fails.
        if (auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            shownName = edit->text();
        if (typed.isEmpty())
            files->reject();
        else
            answerSaveDialog(files, m_dir.path(), typed);
    });

    QPrinter printer;
    // Kept so that a cancelled dialog can be shown to leave the output format untouched.
    const QPrinter::OutputFormat before = printer.outputFormat();
    QWidget parent;
    const bool chosen = PrinterSetUp::choose(printer, &parent, title, suggested,
                                             QStringLiteral("Titre du dialogue d'impression"));

    QCOMPARE(shownTitle, title);
    QCOMPARE(shownName, QStringLiteral("séance.pdf"));
    QCOMPARE(shownFolder, QDir(m_dir.path()).canonicalPath());
    QCOMPARE(shownFilters, QStringList{QStringLiteral("Document PDF (*.pdf)")});
    QCOMPARE(chosen, !written.isEmpty());
    if (written.isEmpty()) {
        QCOMPARE(printer.outputFormat(), before);
        QVERIFY(printer.outputFileName().isEmpty());
    } else {
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(QFileInfo(printer.outputFileName()).fileName(), written);
        // Only the folder and the file name are compared, so the test does not depend on how the
        // full path is spelled.
        QCOMPARE(QFileInfo(printer.outputFileName()).absolutePath(),
                 QDir(m_dir.path()).absolutePath());
    }
}

QTEST_MAIN(TestPrinterSetUp)
#include "tst_printersetup.moc"
