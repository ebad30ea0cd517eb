#pragma once

#include <QString>

class QWidget;

// The files the table's "Exporter le tableau (CSV)…" and "Importer un tableau
// (CSV)…" ask for: by default Qt's file dialogs over `parent`. An empty path
// cancels. Tests replace it to answer without any dialog.
class TableFilePrompts
{
public:
    virtual ~TableFilePrompts() = default;

    virtual QString exportPath(QWidget *parent);
    virtual QString importPath(QWidget *parent);
};
