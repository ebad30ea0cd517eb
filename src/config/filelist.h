#pragma once

#include <QListWidget>

// File list: the files of one folder whose names match a pattern (such as
// "*.P04"), whatever the letter case of the name, sorted by name.
// fileClicked is emitted when a file is clicked or highlighted with the
// keys, fileDoubleClicked on a double-click and fileEntered on the Enter key.
class FileList : public QListWidget
{
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    // Lists the folder; false (and nothing changes) when it cannot be read.
    // Emits pathChanged when the path changes.
    bool setPath(const QString &path);
    QString pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    // Lists the folder again.
    void refresh();
    // Name of the highlighted file (without folder), empty if none.
    QString fileName() const;

signals:
    void pathChanged(const QString &path);
    void fileClicked(const QString &name);
    void fileDoubleClicked(const QString &name);
    void fileEntered(const QString &name);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*");
};
