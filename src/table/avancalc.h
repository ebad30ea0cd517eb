#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window of a column calculation: a small fixed window without
// caption, title bar buttons or task-bar entry, centred on the screen, with
// the label Label1 "Patience: calculs en cours..." and the progress bar
// PBar (minimum 0). It is shown without blocking while the rows are
// computed.
class avancalc : public QDialog
{
    Q_OBJECT

public:
    explicit avancalc(QWidget *parent = nullptr);

    // Shows the window at the centre of the screen and paints it at once.
    void showCentred();
    // Moves the bar to `row` of `lastRow` and repaints it at once: the
    // calculation handles no events while it runs.
    void setProgress(int row, int lastRow);

private:
    QLabel *m_label;
    QProgressBar *m_bar;
};
