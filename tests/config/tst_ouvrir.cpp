/*
 * Drives the ouvrir open dialog against a FakeTarget that records load calls, with m_cheminfich
 * holding the last loaded path, which the dialog reads when it is built and writes back after a
 * successful load. init fills a temporary folder with good configurations, a text file, a
 * truncated file, good data under non-matching names and a folder named like a configuration, then
 * makes that folder the working directory; cleanup restores the earlier working directory. The
 * tests cover the dialog's look, when OUVRIR loads, the messages BoxAnswerer collects on failure,
 * refusal of special files swapped in between the click and OUVRIR, folder and drive navigation,
 * and how a later ouvrir or enregistrer starts in the last picked folder.
 */
#include "config/boxanswerer.h"
#include "config/chargeconfig.h"
#include "config/drivelist.h"
#include "config/enregistrer.h"
#include "config/faketarget.h"
#include "config/filelist.h"
#include "config/folderlist.h"
#include "config/ouvrir.h"
#include "config/recordbytes.h"
#include "platform/filecheck.h"
#include "platform/hostilefiles.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <QScreen>

using RecordBytes::configTexts;
using RecordBytes::records;

namespace {

// A target that notes whether the waiting notice was on screen when the
// load began.
class WatchedTarget : public FakeTarget
{
public:
    // Set by the test after building the dialog; while it is null, nothing is checked.
    QWidget *notice = nullptr;
    bool noticeShownAtLoad = false;
    bool noticeOnScreenAtLoad = false;
    bool setSliderTValue(int value) override
    {
        noticeShownAtLoad = notice && notice->isVisible();
        // The screen is grabbed only while the target has noted no call yet, that is, at the first
        // slider value set during a load.
        if (noticeShownAtLoad && calls.isEmpty()) {
            // What the screen shows while the load holds the event loop: the
            // notice as it draws itself.
            QWidget *dialog = notice->window();
            const QImage screen = dialog->screen()
                                      ->grabWindow(dialog->winId())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            const QImage drawn = notice->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The notice counts as on screen only if the grabbed pixels under it match its own
            // rendering, which shows it was painted before the load held the event loop.
            noticeOnScreenAtLoad = screen.copy(notice->geometry()) == drawn;
        }
        return FakeTarget::setSliderTValue(value);
    }
};

// First row whose trimmed text equals name, or nullptr when there is none.
QListWidgetItem *itemNamed(QListWidget *list, const QString &name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == name)
            return list->item(i);
    return nullptr;
}

QStringList names(QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text().trimmed();
    return result;
}

void click(QListWidget *list, const QString &name)
{
    QListWidgetItem *item = itemNamed(list, name);
    // A failed check leaves only this helper, and the test is already marked failed.
    QVERIFY2(item, qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void doubleClick(QListWidget *list, const QString &name)
{
    QListWidgetItem *item = itemNamed(list, name);
    QVERIFY2(item, qPrintable(name));
    const QPoint at = list->visualItemRect(item).center();
    // A single click comes first, as with a real mouse, so the row is selected before the
    // double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestOuvrir : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnTheCurrentFolder();
    void placedBesideTheMainWindow();
    void ouvrirBeforeAnyFileDoesNothing();
    void clickShowsThePathAndMovesTheCurrentFolder();
    void ouvrirLoadsBehindTheWaitingNoticeAndCloses();
    void doubleClickOpens();
    void fileGoneSinceTheClick();
    void loadFailuresAreReportedAndTheDialogCloses_data();
    void loadFailuresAreReportedAndTheDialogCloses();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void enterInTheFolderListOpensTheHighlightedFolder();
    void folderThatCannotBeReadKeepsTheList();
    void nextOpeningStartsWhereTheLastFileWasPicked();
    void chosenDriveMovesTheLists();
    void annulerClosesWithNothingLoaded();

private:
    // Names inside the temporary folder, so they need no full path.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QString m_startFolder;
    // The dialogs write into this member, so the tests read it back after a dialog closes.
    QString m_cheminfich; // the path of the last configuration
};

void TestOuvrir::init()
{
    QVERIFY(m_dir.isValid());
    m_startFolder = QDir::currentPath();
    // Four rows with slider values 5000 and 2500, which ouvrirLoadsBehindTheWaitingNoticeAndCloses
    // expects back on the target.
    const QByteArray good = records(configTexts(4, " 5000", " 2500", " 600"));
    QVERIFY(RecordBytes::writeFile(path("gaz1.P04"), good));
    QVERIFY(RecordBytes::writeFile(path("autre.p04"), good));
    QVERIFY(RecordBytes::writeFile(path("Texte.P04"), "Une lettre, pas une configuration.\n"));
    // A truncated copy of the good data, used as the "cut short" case.
    QVERIFY(RecordBytes::writeFile(path("abime.P04"), good.left(50 * 128)));
    // notes.txt and copie.P04.bak hold good data but have non-matching names, and dossier.P04 is a
    // folder; the file list must show none of them.
    QVERIFY(RecordBytes::writeFile(path("notes.txt"), good));
    QVERIFY(RecordBytes::writeFile(path("copie.P04.bak"), good));
    QVERIFY(QDir(m_dir.path()).mkpath("classe"));
    QVERIFY(QDir(m_dir.path()).mkpath("dossier.P04"));
    QVERIFY(RecordBytes::writeFile(path("classe/c.P04"), good));
    // The dialog opens on the working directory, which cleanup restores.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_cheminfich.clear();
}

void TestOuvrir::cleanup()
{
    QDir::setCurrent(m_startFolder);
    m_dir.remove();
    m_dir = QTemporaryDir();
}

void TestOuvrir::opensOnTheCurrentFolder()
{
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ouvrir une configuration"));
    QCOMPARE(dialog.size(), QSize(369, 409));
    // With no close button, only ANNULER or a load closes the dialog.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(232, 213, 191));
    auto *dir1 = dialog.findChild<FolderList *>("Dir1");
    auto *file1 = dialog.findChild<FileList *>("File1");
    auto *drive1 = dialog.findChild<DriveList *>("Drive1");
    QVERIFY(dir1 && file1 && drive1);
    QCOMPARE(dir1->path(), QDir(m_dir.path()).canonicalPath());
    QCOMPARE(file1->path(), dir1->path());
    // Configurations only, whatever the letter case of the extension.
    QCOMPARE(names(file1), (QStringList{"abime.P04", "autre.p04", "gaz1.P04", "Texte.P04"}));
    QVERIFY(names(dir1).contains("classe"));
    QCOMPARE(drive1->itemData(0).toString(), QDir::rootPath());
    QCOMPARE(drive1->drive(), DriveList::driveOf(m_dir.path()));
    QCOMPARE(dir1->geometry(), QRect(24, 65, 161, 276));
    QCOMPARE(file1->geometry(), QRect(208, 24, 137, 318));
    QCOMPARE(dialog.findChild<QLabel *>("Label2")->text(), QStringLiteral("Répertoire"));
    QCOMPARE(dialog.findChild<QLabel *>("Label3")->text(), QStringLiteral("Fichiers"));
    QCOMPARE(dialog.findChild<QPushButton *>("Command1")->text(), QStringLiteral("OUVRIR"));
    QCOMPARE(dialog.findChild<QPushButton *>("Command2")->text(), QStringLiteral("ANNULER"));
    // The waiting notice stays hidden until a load begins.
    QVERIFY(!dialog.findChild<QWidget *>("Frame1")->isVisible());
}

void TestOuvrir::placedBesideTheMainWindow()
{
    QWidget main;
    main.setGeometry(100, 120, 800, 600);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich, &main);
    dialog.show();
    // The dialog's frame is placed 20 pixels right of and below the main window's frame.
    QCOMPARE(dialog.frameGeometry().topLeft(), main.frameGeometry().topLeft() + QPoint(20, 20));
}

void TestOuvrir::ouvrirBeforeAnyFileDoesNothing()
{
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    BoxAnswerer boxes;
    QTest::mouseClick(dialog.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    // Gives any message box time to appear before checking that none did.
    QTest::qWait(50);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(dialog.isVisible());
    QVERIFY(target.calls.isEmpty());
    QCOMPARE(m_cheminfich, QString());
}

void TestOuvrir::clickShowsThePathAndMovesTheCurrentFolder()
{
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    auto *dir1 = dialog.findChild<FolderList *>("Dir1");
    auto *file1 = dialog.findChild<FileList *>("File1");
    doubleClick(dir1, "classe");
    QCOMPARE(dir1->path(), QDir(path("classe")).canonicalPath());
    QCOMPARE(names(file1), QStringList{"c.P04"});
    // Entering a folder moves the lists but not the working directory; clicking a file does.
    QCOMPARE(QDir::currentPath(), QDir(m_dir.path()).canonicalPath()); // not yet
    click(file1, "c.P04");
    QCOMPARE(dialog.findChild<QLineEdit *>("ficharge")->text(),
             QDir::toNativeSeparators(QDir(path("classe")).canonicalPath() + "/c.P04"));
    QCOMPARE(QDir::currentPath(), QDir(path("classe")).canonicalPath());
    QVERIFY(target.calls.isEmpty());
}

void TestOuvrir::ouvrirLoadsBehindTheWaitingNoticeAndCloses()
{
    WatchedTarget target;
    ouvrir dialog(target, m_cheminfich);
    target.notice = dialog.findChild<QWidget *>("Frame1");
    QCOMPARE(target.notice->findChild<QLabel *>("notice")->text(),
             QStringLiteral("Patience: chargement du fichier"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    BoxAnswerer boxes;
    click(dialog.findChild<FileList *>("File1"), "gaz1.P04");
    QTest::mouseClick(dialog.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    const QString file = QDir(m_dir.path()).canonicalPath() + "/gaz1.P04";
    // Written only on a successful load, as the canonical full path.
    QCOMPARE(m_cheminfich, file);
    // Both flags are set inside setSliderTValue, during the load.
    QVERIFY(target.noticeShownAtLoad);
    QVERIFY(target.noticeOnScreenAtLoad);
    QCOMPARE(target.sliderT, 5000);
    QCOMPARE(target.Slidernb, 2500);
    QCOMPARE(target.rows, 4);
    // The target's caption ends with the loaded file in native separators.
    QCOMPARE(target.caption, "Veruruzi Zuziva - " + QDir::toNativeSeparators(file));
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestOuvrir::doubleClickOpens()
{
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    doubleClick(dialog.findChild<FileList *>("File1"), "autre.p04");
    QCOMPARE(target.Slidernb, 2500);
    QVERIFY(m_cheminfich.endsWith("/autre.p04"));
    QVERIFY(!dialog.isVisible());
}

void TestOuvrir::fileGoneSinceTheClick()
{
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    click(dialog.findChild<FileList *>("File1"), "gaz1.P04");
    // The path chosen by the click now points to nothing, so OUVRIR must report it and keep the
    // dialog open.
    QVERIFY(QFile::remove(path("gaz1.P04")));
    BoxAnswerer boxes;
    QTest::mouseClick(dialog.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Nom de fichier incorrect ou chemin non valide"));
    QCOMPARE(boxes.seen[0].title, QStringLiteral("impossible d'ouvrir ce fichier"));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QVERIFY(dialog.isVisible());
    QVERIFY(target.calls.isEmpty());
    QVERIFY(!QFileInfo::exists(path("gaz1.P04")));
}

void TestOuvrir::loadFailuresAreReportedAndTheDialogCloses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("not a configuration") << "Texte.P04"
                                         << "Ce fichier ne correspond pas à cette application"
                                         << "Fichier non valide";
    QTest::newRow("cut short") << "abime.P04"
                               << "Lecture impossible sur disque"
                               << "Erreur lors du chargement du fichier";
}

// Unlike a missing file, a file that is found but fails to load reports the error and then closes
// the dialog.
void TestOuvrir::loadFailuresAreReportedAndTheDialogCloses()
{
    QFETCH(QString, file);
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    BoxAnswerer boxes;
    doubleClick(dialog.findChild<FileList *>("File1"), file);
    QCOMPARE(boxes.seen.size(), 1);
    QTEST(boxes.seen[0].text, "text");
    QTEST(boxes.seen[0].title, "title");
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QVERIFY(target.calls.isEmpty());
    QVERIFY(!dialog.isVisible());
}

void TestOuvrir::hostileFilesAreRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");
    using K = HostileFiles::Kind;
    // Device, pipe and folder report the missing-file text; unreadable and too-large files report
    // the read-failure text. The informative text says which case applies.
    const QString noSuchFile = QStringLiteral("Nom de fichier incorrect ou chemin non valide");
    const QString readFailure = QStringLiteral("Lecture impossible sur disque");
    QTest::newRow("link to /dev/zero") << int(K::EndlessDevice) << noSuchFile
                                       << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("named pipe") << int(K::Pipe) << noSuchFile
                                << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("folder") << int(K::Folder) << noSuchFile << QStringLiteral("est un dossier");
    QTest::newRow("unreadable") << int(K::Unreadable) << readFailure
                                << QString::fromUtf8("ne peut pas être lu");
    QTest::newRow("one byte over") << int(K::OneByteOver) << readFailure
                                   << QStringLiteral("est trop grand");
}

void TestOuvrir::hostileFilesAreRefused()
{
    // The file clicked in the list is swapped for another kind before OUVRIR.
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, says);
    // Lets the process with dropped privileges reach the temporary folder.
    QVERIFY(HostileFiles::openToOthers(m_dir.path()));
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    click(dialog.findChild<FileList *>("File1"), "gaz1.P04");
    QVERIFY(QFile::remove(path("gaz1.P04")));
    // The size limit is passed so that the one-byte-over kind is built against the same limit the
    // dialog checks.
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), path("gaz1.P04"),
                               FileCheck::Configuration.maxBytes));
    BoxAnswerer boxes;
    // The click must end within 3 seconds, so neither an endless device nor a pipe can hold the
    // dialog.
    QElapsedTimer clock;
    clock.start();
    {
        // Privileges are dropped only around the click and return when this block ends, before the
        // checks and cleanup.
        HostileFiles::DroppedPrivileges asLearner;
        QTest::mouseClick(dialog.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, text);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    // The informative text must name the file with the folder in native separators.
    const QString named = QDir::toNativeSeparators(QDir(m_dir.path()).canonicalPath()) +
                          QStringLiteral("/gaz1.P04");
    QVERIFY2(boxes.seen[0].informative.contains(named), qPrintable(boxes.seen[0].informative));
    QVERIFY2(boxes.seen[0].informative.contains(says), qPrintable(boxes.seen[0].informative));
    QVERIFY(target.calls.isEmpty());
    // Reading an endless device or an oversized file must not load it whole.
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

void TestOuvrir::enterInTheFolderListOpensTheHighlightedFolder()
{
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    auto *dir1 = dialog.findChild<FolderList *>("Dir1");
    // A click only highlights.
    click(dir1, "classe");
    // After a single click the lists stay where they were.
    QCOMPARE(dir1->path(), QDir(m_dir.path()).canonicalPath());
    QTest::keyClick(dir1, Qt::Key_Return);
    QCOMPARE(dir1->path(), QDir(path("classe")).canonicalPath());
    QCOMPARE(names(dialog.findChild<FileList *>("File1")), QStringList{"c.P04"});
}

void TestOuvrir::folderThatCannotBeReadKeepsTheList()
{
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    auto *dir1 = dialog.findChild<FolderList *>("Dir1");
    // classe is still listed but is gone, so opening it must fail without a message.
    QVERIFY(QDir(path("classe")).removeRecursively());
    BoxAnswerer boxes;
    doubleClick(dir1, "classe");
    QCOMPARE(dir1->path(), QDir(m_dir.path()).canonicalPath());
    QCOMPARE(dialog.findChild<FileList *>("File1")->path(), dir1->path());
    // Gives any message box time to appear before checking that none did.
    QTest::qWait(30);
    QVERIFY(boxes.seen.isEmpty());
}

void TestOuvrir::nextOpeningStartsWhereTheLastFileWasPicked()
{
    FakeTarget target;
    {
        ouvrir dialog(target, m_cheminfich);
        dialog.show();
        doubleClick(dialog.findChild<FolderList *>("Dir1"), "classe");
        doubleClick(dialog.findChild<FileList *>("File1"), "c.P04");
    }
    const QString classe = QDir(path("classe")).canonicalPath();
    ouvrir again(target, m_cheminfich);
    QCOMPARE(again.findChild<FolderList *>("Dir1")->path(), classe);
    // enregistrer reads the same path and starts in classe with the file name already filled in.
    enregistrer save(target, m_cheminfich);
    QCOMPARE(save.findChild<FolderList *>("Dir1")->path(), classe);
    QCOMPARE(save.findChild<QLineEdit *>("Text1")->text(),
             QDir::toNativeSeparators(classe + "/c.P04"));
}

void TestOuvrir::chosenDriveMovesTheLists()
{
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    auto *drive1 = dialog.findChild<DriveList *>("Drive1");
    auto *dir1 = dialog.findChild<FolderList *>("Dir1");
    auto *file1 = dialog.findChild<FileList *>("File1");
    // The root volume is the first entry; choosing it in the list shows its root.
    drive1->showPopup();
    QAbstractItemView *view = drive1->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(dir1->path(), QDir::rootPath());
    QCOMPARE(file1->path(), QDir::rootPath());
    QCOMPARE(drive1->drive(), QDir::rootPath());
    // A folder on another volume brings the drive list with it.
    dir1->setPath(m_dir.path());
    QCOMPARE(drive1->drive(), DriveList::driveOf(m_dir.path()));
}

void TestOuvrir::annulerClosesWithNothingLoaded()
{
    // A previous path is set first so the test can show that ANNULER, even after a file click,
    // leaves it untouched.
    m_cheminfich = QStringLiteral("/avant/gaz.P04");
    FakeTarget target;
    ouvrir dialog(target, m_cheminfich);
    dialog.show();
    click(dialog.findChild<FileList *>("File1"), "gaz1.P04");
    QTest::mouseClick(dialog.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(target.calls.isEmpty());
    QCOMPARE(m_cheminfich, QStringLiteral("/avant/gaz.P04"));
}

QTEST_MAIN(TestOuvrir)
#include "tst_ouvrir.moc"
