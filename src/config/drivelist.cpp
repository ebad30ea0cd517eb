#include "config/drivelist.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>
#include <numeric>

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit driveChosen(itemData(index).toString()); });
}

void DriveList::refresh()
{
    const QSignalBlocker blocker(this);
    const QString shown = drive();
    clear();
    QStringList roots;
    QStringList labels;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        if (roots.contains(root))
            continue;
        roots.append(root);
        QString label = QDir::toNativeSeparators(root);
        if (!volume.name().isEmpty())
            label += QStringLiteral(" [%1]").arg(volume.name());
        labels.append(label);
    }
    // The root volume first, then the others by path.
    QList<int> order(roots.size());
    std::iota(order.begin(), order.end(), 0);
    const QString rootRoot = QStorageInfo::root().rootPath();
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const bool aRoot = roots[a] == rootRoot, bRoot = roots[b] == rootRoot;
        if (aRoot != bRoot)
            return aRoot;
        return roots[a].compare(roots[b], Qt::CaseInsensitive) < 0;
    });
    for (int i : order)
        addItem(labels[i], roots[i]);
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
    return volume.isValid() ? volume.rootPath() : QString();
}

void DriveList::showDriveOf(const QString &path)
{
    const int index = findData(driveOf(path));
    if (index >= 0) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
}
