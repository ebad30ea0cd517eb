/*
 * Checks a FileBrowser that puts drive, folder and file lists at rectangles given in a plain host
 * widget's coordinates, next to a caption and two buttons owned by the host. Each test starts from
 * init, which fills a fresh temporary folder with two configurations whose extensions differ only
 * in letter case, a text file and a subfolder, then points the browser at it and shows the host.
 * cleanup deletes the host and replaces the temporary folder. The tests cover placement and hit
 * testing, tab order, moving between folders and the folderChanged signal, which entries count as
 * folders, and which signals each file-list gesture forwards.
 */
#include "config/drivelist.h"
#include "config/filebrowser.h"
#include "config/filelist.h"
#include "config/folderlist.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Collects every row's text in list order, trimmed so that padding in the entries does not affect
// comparisons.
QStringList names(QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text().trimmed();
    return result;
}

// The named control at `point` of `host` (the list, not its viewport);
// empty where the host itself is.
QString controlAt(QWidget *host, QPoint point)
{
    // Walks up from the deepest child under the point and skips unnamed widgets and Qt's own
    // "qt_"-named ones such as a list's viewport, so a point on a list reports the list itself;
    // reaching the host yields an empty string.
    for (QWidget *w = host->childAt(point); w && w != host; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return {};
}

// Creates an empty file, or truncates an existing one, and returns false when it cannot be opened
// for writing.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

// The three lists wired together, in a bare host widget that also holds a
// caption between two lists and a button before and after them.
class TestFileBrowser : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsSitWhereTheHostPutsThem();
    void whatLiesAtAPointOfTheHost_data();
    void whatLiesAtAPointOfTheHost();
    void placingAgainMovesTheLists();
    void tabGoesThroughTheListsInTheirOrder();
    void movingToAFolderMovesEveryList_data();
    void movingToAFolderMovesEveryList();
    void theSameFolderAgainListsItsNewFiles();
    void onlyFoldersAreListedAsFolders();
    void whatTheFileListTells_data();
    void whatTheFileListTells();

private:
    // Replaced in cleanup, so each test gets a fresh, empty folder.
    QTemporaryDir m_dir;
    // Canonical, so it compares equal to the paths the browser and lists report after they resolve
    // links.
    QString m_root; // the temporary folder, canonical
    QWidget *m_host = nullptr;
    QPushButton *m_before = nullptr;
    FileBrowser *m_browser = nullptr;
};

void TestFileBrowser::init()
{
    QVERIFY(m_dir.isValid());
    m_root = QDir(m_dir.path()).canonicalPath();
    QVERIFY(QDir(m_root).mkpath("classe"));
    // The pattern is "*.P04", so both b.P04 and a.p04 must be listed whatever the letter case,
    // notes.txt must be left out, and classe/c.P04 is the only file seen after moving into classe.
    QVERIFY(touch(m_root + "/b.P04"));
    QVERIFY(touch(m_root + "/a.p04"));
    QVERIFY(touch(m_root + "/notes.txt"));
    QVERIFY(touch(m_root + "/classe/c.P04"));
    m_host = new QWidget;
    m_host->resize(369, 409);
    // "before" is created before the browser and "after" after it; this creation order gives the
    // default tab chain before, lists, after that tabGoesThroughTheListsInTheirOrder checks.
    m_before = new QPushButton(QStringLiteral("Avant"), m_host);
    m_before->setObjectName(QStringLiteral("before"));
    m_before->setGeometry(24, 360, 80, 25);
    auto *caption = new QLabel(QStringLiteral("Répertoire"), m_host);
    caption->setObjectName(QStringLiteral("caption"));
    // The caption spans y 47 to 62, inside the gap between the drive list (y 24 to 44) and the
    // folder list (y 65 to 340).
    caption->setGeometry(24, 47, 120, 16);
    // The rectangles are the drive, folder and file lists, in that order, in host coordinates.
    m_browser = new FileBrowser(
        m_host, {QRect(24, 24, 161, 21), QRect(24, 65, 161, 276), QRect(208, 24, 137, 318)},
        QStringLiteral("*.P04"));
    auto *after = new QPushButton(QStringLiteral("Après"), m_host);
    after->setObjectName(QStringLiteral("after"));
    after->setGeometry(208, 360, 80, 25);
    // The folder is set before showing, so the lists are already filled when the window appears.
    QVERIFY(m_browser->setFolder(m_root));
    m_host->show();
    // Hit testing and focus depend on a window that is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void TestFileBrowser::cleanup()
{
    // The browser and both buttons are children of the host and are deleted with it.
    delete m_host;
    m_host = nullptr;
    m_dir.remove();
    m_dir = QTemporaryDir();
}

void TestFileBrowser::listsSitWhereTheHostPutsThem()
{
    auto *drives = m_host->findChild<DriveList *>("Drive1");
    auto *folders = m_host->findChild<FolderList *>("Dir1");
    auto *files = m_host->findChild<FileList *>("File1");
    QVERIFY(drives && folders && files);
    // The lists are the browser's; their places are the host's coordinates.
    QCOMPARE(m_browser->parentWidget(), m_host);
    for (QWidget *list : std::initializer_list<QWidget *>{drives, folders, files})
        QCOMPARE(list->parentWidget(), m_browser);
    // Maps each list's origin into the host, so the check holds however many widgets sit between
    // the list and the host.
    const auto inHost = [this](QWidget *w) { return QRect(w->mapTo(m_host, QPoint()), w->size()); };
    QCOMPARE(inHost(drives), QRect(24, 24, 161, 21));
    QCOMPARE(inHost(folders), QRect(24, 65, 161, 276));
    QCOMPARE(inHost(files), QRect(208, 24, 137, 318));
    // Because geometry() is relative to the browser, matching the host rectangles as well means
    // the browser sits at the host's origin.
    QCOMPARE(drives->geometry(), QRect(24, 24, 161, 21));
    QCOMPARE(folders->geometry(), QRect(24, 65, 161, 276));
    QCOMPARE(files->geometry(), QRect(208, 24, 137, 318));
    QCOMPARE(m_browser->pattern(), QStringLiteral("*.P04"));
    // Sorted by name rather than creation order (b.P04 was made first), and notes.txt is filtered
    // out.
    QCOMPARE(names(files), (QStringList{"a.p04", "b.P04"}));
    QCOMPARE(m_browser->fileCount(), 2);
}

void TestFileBrowser::whatLiesAtAPointOfTheHost_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("control"); // empty: the host itself
    QTest::newRow("drive list") << QPoint(100, 34) << "Drive1";
    // The caption was created before the browser; it can only win this point if the browser does
    // not cover the space between its lists.
    QTest::newRow("caption between drive and folder lists") << QPoint(30, 52) << "caption";
    QTest::newRow("folder list") << QPoint(100, 200) << "Dir1";
    // The folder list spans x 24 to 24+161-1 = 184 and y 65 to 65+276-1 = 340, so (184, 340) is
    // its last pixel and (100, 341) is just below it.
    QTest::newRow("folder list's last pixel") << QPoint(184, 340) << "Dir1";
    // x 195 lies between the folder list's right edge at 184 and the file list's left edge at 208.
    QTest::newRow("gap between folder and file lists") << QPoint(195, 100) << "";
    QTest::newRow("file list") << QPoint(270, 300) << "File1";
    QTest::newRow("below the folder list") << QPoint(100, 341) << "";
    QTest::newRow("button below the lists") << QPoint(40, 370) << "before";
}

void TestFileBrowser::whatLiesAtAPointOfTheHost()
{
    // The browser is only where its lists are: the host's own controls
    // between them take the mouse there.
    QFETCH(QPoint, point);
    QTEST(controlAt(m_host, point), "control");
}

void TestFileBrowser::placingAgainMovesTheLists()
{
    // Same order as in the constructor: drive, folder, file.
    m_browser->placeLists(
        {QRect(10, 200, 100, 21), QRect(10, 230, 100, 100), QRect(120, 200, 100, 130)});
    QCOMPARE(m_host->findChild<DriveList *>("Drive1")->geometry(), QRect(10, 200, 100, 21));
    QCOMPARE(m_host->findChild<FolderList *>("Dir1")->geometry(), QRect(10, 230, 100, 100));
    QCOMPARE(m_host->findChild<FileList *>("File1")->geometry(), QRect(120, 200, 100, 130));
    QCOMPARE(controlAt(m_host, QPoint(50, 210)), QStringLiteral("Drive1"));
    QCOMPARE(controlAt(m_host, QPoint(150, 320)), QStringLiteral("File1"));
    // The old places are the host's again.
    QCOMPARE(controlAt(m_host, QPoint(100, 34)), QString());
    QCOMPARE(controlAt(m_host, QPoint(270, 100)), QString());
}

void TestFileBrowser::tabGoesThroughTheListsInTheirOrder()
{
    // Keyboard focus and Tab presses only reach a window that is active.
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host));
    m_before->setFocus();
    QStringList order;
    // Four Tab presses from "before" should pass through the three lists and then land on "after".
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"Drive1", "Dir1", "File1", "after"}));
}

void TestFileBrowser::movingToAFolderMovesEveryList_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder; "/" the root
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("a folder inside") << "classe" << true << QStringList{"c.P04"};
    QTest::newRow("a folder that is not there")
        << "absent" << false << QStringList{"a.p04", "b.P04"};
    QTest::newRow("a file, not a folder") << "b.P04" << false << QStringList{"a.p04", "b.P04"};
    QTest::newRow("the root") << "/" << true << QStringList();
}

void TestFileBrowser::movingToAFolderMovesEveryList()
{
    QFETCH(QString, target);
    QFETCH(bool, moves);
    QFETCH(QStringList, files);
    // For "classe", path is m_root + "/classe"; for "/", it is the file-system root.
    const QString path = target == "/" ? QDir::rootPath() : m_root + '/' + target;
    // A refused target leaves the browser on m_root; an accepted one is compared after cleanPath,
    // so "/" stays "/".
    const QString expected = moves ? QDir::cleanPath(path) : m_root;
    QSignalSpy changed(m_browser, &FileBrowser::folderChanged);
    QCOMPARE(m_browser->setFolder(path), moves);
    QCOMPARE(m_browser->folder(), expected);
    QCOMPARE(m_host->findChild<FolderList *>("Dir1")->path(), expected);
    // The drive list follows the folder, even when the move is refused.
    QCOMPARE(m_host->findChild<DriveList *>("Drive1")->drive(), DriveList::driveOf(expected));
    // One folderChanged per accepted move and none for a refusal.
    QCOMPARE(changed.size(), moves ? 1 : 0);
    if (moves)
        QCOMPARE(changed.at(0).at(0).toString(), expected);
    // The root holds no configuration here, whatever the machine's root holds.
    if (target != "/")
        QCOMPARE(names(m_host->findChild<FileList *>("File1")), files);
}

void TestFileBrowser::onlyFoldersAreListedAsFolders()
{
    // Links to devices, a link leading nowhere and a pipe are no folders to
    // open; a link to a folder is one.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), m_root + "/null.E04"));
    // Together with the next three entries these are a link to a device, a dangling link, a link
    // to a folder and a named pipe, all created after init has listed the folder.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_root + "/zero"));
    QVERIFY(QFile::link(m_root + "/absent", m_root + "/perdu"));
    QVERIFY(QFile::link(m_root + "/classe", m_root + "/raccourci"));
    QVERIFY(::mkfifo(QFile::encodeName(m_root + "/tube").constData(), 0644) == 0);
    // Moving away and back makes the folder list read the root again, so the new entries appear.
    QVERIFY(m_browser->setFolder(m_root + "/classe"));
    QVERIFY(m_browser->setFolder(m_root));
    const QStringList shown = names(m_host->findChild<FolderList *>("Dir1"));
    const QString root = QFileInfo(m_root).fileName();
    // Entries after the temporary folder's own name are its subfolders; the ancestor entries
    // before it are dropped.
    const QStringList children = shown.mid(shown.indexOf(root) + 1);
    // Only the real folder and the link to a folder remain, in that order; files and special
    // entries do not appear.
    QCOMPARE(children, (QStringList{"classe", "raccourci"}));
}

void TestFileBrowser::theSameFolderAgainListsItsNewFiles()
{
    // The folder list is already there and says nothing: the file list reads
    // the folder again all the same.
    QVERIFY(touch(m_root + "/nouveau.P04"));
    QSignalSpy changed(m_browser, &FileBrowser::folderChanged);
    QVERIFY(m_browser->setFolder(m_root));
    QCOMPARE(names(m_host->findChild<FileList *>("File1")),
             (QStringList{"a.p04", "b.P04", "nouveau.P04"}));
    // Setting the folder already shown re-reads the files but emits no folderChanged.
    QCOMPARE(changed.size(), 0);
}

void TestFileBrowser::whatTheFileListTells_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("activated");
    QTest::addColumn<int>("doubleClicked");
    // Expected counts of fileChosen, fileActivated and fileDoubleClicked for each gesture.
    QTest::newRow("click") << "click" << 1 << 0 << 0;
    QTest::newRow("double-click") << "double-click" << 1 << 1 << 1;
    // setCurrentRow runs after the spies are attached, so a chosen count of 0 means a programmatic
    // row change does not emit fileChosen; only Return emits fileActivated.
    QTest::newRow("Enter") << "Enter" << 0 << 1 << 0;
    // The programmatic move to row 0 is silent, and the Down key to row 1 (b.P04) gives one
    // fileChosen.
    QTest::newRow("arrow down") << "Down" << 1 << 0 << 0;
    QTest::newRow("first file") << "first" << 1 << 0 << 0;
}

void TestFileBrowser::whatTheFileListTells()
{
    QFETCH(QString, gesture);
    auto *files = m_host->findChild<FileList *>("File1");
    QSignalSpy chosen(m_browser, &FileBrowser::fileChosen);
    QSignalSpy activated(m_browser, &FileBrowser::fileActivated);
    QSignalSpy doubleClicked(m_browser, &FileBrowser::fileDoubleClicked);
    // Row 1 is b.P04, since rows are sorted with a.p04 first.
    const QPoint second = files->visualItemRect(files->item(1)).center();
    QString name = QStringLiteral("b.P04");
    if (gesture == "click") {
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, second);
    } else if (gesture == "double-click") {
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, second);
    } else if (gesture == "Enter") {
        files->setCurrentRow(1);
        QTest::keyClick(files, Qt::Key_Return);
    } else if (gesture == "Down") {
        files->setCurrentRow(0);
        QTest::keyClick(files, Qt::Key_Down);
    } else {
        // chooseFirstFile picks row 0, so the expected name becomes a.p04.
        QVERIFY(m_browser->chooseFirstFile());
        name = QStringLiteral("a.p04");
    }
    QTEST(int(chosen.size()), "chosen");
    QTEST(int(activated.size()), "activated");
    QTEST(int(doubleClicked.size()), "doubleClicked");
    // Every signal that fired must carry the file's bare name as its first argument.
    for (const QSignalSpy *spy : {&chosen, &activated, &doubleClicked})
        if (!spy->isEmpty())
            QCOMPARE(spy->last().at(0).toString(), name);
}

QTEST_MAIN(TestFileBrowser)
#include "tst_filebrowser.moc"
