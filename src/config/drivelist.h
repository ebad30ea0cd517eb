#pragma once

#include <QComboBox>

// Drive list: the mounted volumes, the root first. Choosing one (by the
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
    // Root path of the volume holding `path`.
    static QString driveOf(const QString &path);

signals:
    void driveChosen(const QString &rootPath);
};
