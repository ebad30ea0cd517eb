/*
 * A combo box that lists the mounted, ready volumes, each labelled by its root in system
 * separators plus its name, with the root path as the item data. drivesOf builds the list with the
 * system root always first; refresh refills it and keeps the shown drive selected if it is still
 * there; showDriveOf selects the volume that holds a path. Changes made in code run under a signal
 * blocker, so driveChosen is emitted only when the user activates an item.
 */
#include "config/drivelist.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>
#include <numeric>

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    refresh();
    // The root path from the item data is sent, not the label.
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit driveChosen(itemData(index).toString()); });
}

QList<DriveList::Drive> DriveList::drivesOf(const QList<QStorageInfo> &volumes)
{
    QStringList roots;
    QStringList labels;
    const QString rootRoot = QDir::rootPath();
    roots.append(rootRoot);
    labels.append(QDir::toNativeSeparators(rootRoot));
    for (const QStorageInfo &volume : volumes) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        QString label = QDir::toNativeSeparators(root);
        if (!volume.name().isEmpty())
            label += QStringLiteral(" [%1]").arg(volume.name());
        const qsizetype known = roots.indexOf(root);
        // A volume mounted at the system root only improves the root's label; any root already
        // listed is skipped, so a root never appears twice.
        if (known == 0)
            labels[0] = label;
        if (known >= 0)
            continue;
        roots.append(root);
        labels.append(label);
    }
    // The root volume first, then the others by path.
    QList<int> order(roots.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting starts at index 1 so the system root stays first; the others are ordered by path,
    // ignoring case.
    std::sort(order.begin() + 1, order.end(), [&](int a, int b) {
        return roots[a].compare(roots[b], Qt::CaseInsensitive) < 0;
    });
    QList<Drive> drives;
    for (int i : order)
        drives.append({roots[i], labels[i]});
    return drives;
}

void DriveList::refresh()
{
    const QSignalBlocker blocker(this);
    // The shown root is read before clear so it can be selected again; if it is gone, the first
    // item stays current.
    const QString shown = drive();
    clear();
    for (const Drive &d : drivesOf(QStorageInfo::mountedVolumes()))
        addItem(d.label, d.rootPath);
    if (!shown.isEmpty())
        showDriveOf(shown);
}

QString DriveList::drive() const
{
    return currentData().toString();
}

QString DriveList::driveOf(const QString &path)
{
    const QStorageInfo volume(path);
    // A path with no valid volume falls back to the system root, which drivesOf always lists.
    return volume.isValid() ? volume.rootPath() : QDir::rootPath();
}

void DriveList::showDriveOf(const QString &path)
{
    const int index = findData(driveOf(path));
    if (index >= 0) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
}
