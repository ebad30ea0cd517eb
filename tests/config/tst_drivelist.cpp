/*
 * Checks DriveList, which offers the mounted volumes as drives: drivesOf on a built list of
 * QStorageInfo, the list widget's entries, and driveOf on single paths. The root path is expected
 * first and once, even when the mount table does not list it.
 */
#include "config/drivelist.h"

#include <QDir>
#include <QSet>
#include <QTest>

class TestDriveList : public QObject
{
    Q_OBJECT
private slots:
    void rootIsAlwaysOfferedFirst_data();
    void rootIsAlwaysOfferedFirst();
    void listShowsEveryMountedVolumeOnce();
    void pathOnNoListedVolumeIsOnTheRoot();
};

void TestDriveList::rootIsAlwaysOfferedFirst_data()
{
    QTest::addColumn<QStringList>("volumes"); // paths whose volumes the mount table lists
    QTest::addColumn<QStringList>("roots");   // what the list offers

    const QString root = QDir::rootPath();
    QTest::newRow("nothing listed (chroot)") << QStringList() << QStringList{root};
    QTest::newRow("another volume only") << QStringList{"/proc"} << QStringList{root, "/proc"};
    // /proc/self lies on the /proc volume, so that volume appears twice in the input, with the
    // root last; the output still has the root first and /proc once.
    QTest::newRow("listed twice, root last")
        << QStringList{"/proc", "/proc/self", root} << QStringList{root, "/proc"};
}

void TestDriveList::rootIsAlwaysOfferedFirst()
{
    QFETCH(QStringList, volumes);
    QFETCH(QStringList, roots);

    // The rows use /proc as a second volume, so without it they cannot hold.
    if (!QStorageInfo(QStringLiteral("/proc")).isValid())
        QSKIP("/proc is not mounted here");
    QList<QStorageInfo> infos;
    for (const QString &path : volumes) {
        // The root may be missing from the mount table, as in a chroot.
        const QStorageInfo info(path);
        if (info.isValid())
            infos.append(info);
    }
    QStringList offered;
    for (const DriveList::Drive &d : DriveList::drivesOf(infos))
        offered.append(d.rootPath);
    QCOMPARE(offered, roots);
    QVERIFY(DriveList::drivesOf(infos).first().label.startsWith(QDir::rootPath()));
}

void TestDriveList::listShowsEveryMountedVolumeOnce()
{
    DriveList list;
    QVERIFY(list.count() >= 1);
    QCOMPARE(list.itemData(0).toString(), QDir::rootPath());
    QSet<QString> seen;
    // itemData carries each entry's root path; a repeat fails, naming the entry's text.
    for (int i = 0; i < list.count(); ++i) {
        const QString root = list.itemData(i).toString();
        QVERIFY2(!seen.contains(root), qPrintable(list.itemText(i)));
        seen.insert(root);
    }
    list.showDriveOf(QDir::rootPath());
    QCOMPARE(list.drive(), QDir::rootPath());
}

void TestDriveList::pathOnNoListedVolumeIsOnTheRoot()
{
    QCOMPARE(DriveList::driveOf(QStringLiteral("/no/such/folder/here")), QDir::rootPath());
    // A path on /proc belongs to /proc where it is mounted, otherwise to the root.
    QCOMPARE(DriveList::driveOf(QStringLiteral("/proc/self")),
             QStorageInfo(QStringLiteral("/proc")).isValid() ? QStringLiteral("/proc") : QDir::rootPath());
}

QTEST_MAIN(TestDriveList)
#include "tst_drivelist.moc"
