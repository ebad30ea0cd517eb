#pragma once

#include "platform/surface.h"

#include <QDialog>

class QLabel;
class QPushButton;
class UpDown;
class ValueTable;

// The dialog "Nombre de lignes du tableau": the number of data rows, 1 to
// 100, chosen with the up-down control UpDown1 and shown in Label1. OK
// (Command1) sets Rows to that number + 1 (rows added are empty, rows
// removed are lost); Annuler (Command2) changes nothing.
//
// A table loaded with more than 100 data rows shows its true count; OK
// without touching the control keeps it.
class fnblignes : public QDialog
{
    Q_OBJECT

public:
    explicit fnblignes(ValueTable *table, QWidget *parent = nullptr);

    // The painted background, texts included.
    const Surface &surface() const { return m_surface; }

    static QString firstLine()
    {
        return QStringLiteral("Modifier le nombre de lignes du tableau (de 1 à 100)");
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void Command1_Click();

private:
    void dessine();
    void embossed(const QString &text, int x, int y);

    ValueTable *m_table;
    int m_chosen; // data rows chosen, shown in Label1
    Surface m_surface;
    QLabel *m_label;
    UpDown *m_upDown;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
