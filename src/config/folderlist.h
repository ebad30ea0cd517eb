#pragma once

#include <QListWidget>

// Folder list: the folders from the root down to the current path, then the
// folders inside it, one level further in. A click highlights a folder; a
// double-click or the Enter key opens the highlighted folder. A folder that
// cannot be read is not opened: the list stays where it was.
class FolderList : public QListWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    // Moves to `path`; false (and nothing changes) when it cannot be read.
    // Emits pathChanged when the path changes.
    bool setPath(const QString &path);
    // The clean absolute path of `path` when it is a folder that can be
    // opened and listed; empty otherwise.
    static QString listableFolder(const QString &path);
    // The path of the highlighted entry.
    QString highlightedPath() const;
    // Opens the highlighted folder (as the Enter key does).
    bool openHighlighted();

signals:
    void pathChanged(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_path;
};
