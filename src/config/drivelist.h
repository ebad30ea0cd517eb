#pragma once

#include <QComboBox>
#include <QList>
#include <QStorageInfo>

// Drive list: the mounted volumes, the root first (always there, even where
// the mount table does not list it, as in a chroot or some containers). Choosing one (by the
// user) emits driveChosen with its root path; selecting from code is quiet.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);

    // Reads the mounted volumes again.
    void refresh();
    // Root path of the volume shown.
    QString drive() const;
    // Shows the volume that holds `path` (no signal).
    void showDriveOf(const QString &path);
    // Root path of the volume holding `path`; the root folder for a path
    // on no listed volume.
    static QString driveOf(const QString &path);

    struct Drive
    {
        QString rootPath;
        QString label;
    };
    // What the list offers for these volumes, in its order.
    static QList<Drive> drivesOf(const QList<QStorageInfo> &volumes);

signals:
    void driveChosen(const QString &rootPath);
};
