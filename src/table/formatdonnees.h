#pragma once

#include "platform/surface.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class ValueTable;

// The dialog "Format d'écritue des données dans le tableau": five number
// formats as option buttons Option1 ... Option5, beside an example table of
// three sample values in each format. OK (Command1) makes the chosen
// pattern the table's `formatnum` and rewrites every data cell (formattab);
// Annuler (Command2) changes nothing.
class Formatdonnees : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Options = 5;

    explicit Formatdonnees(ValueTable *table, QWidget *parent = nullptr);

    // Pattern and caption of option i (0 for Option1 ... 4 for Option5).
    static QString pattern(int option);
    static QString caption(int option);

    // The painted background: the example table and its shadow.
    const Surface &surface() const { return m_surface; }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void Command1_Click();

private:
    void dessine();

    ValueTable *m_table;
    Surface m_surface;
    QLabel *m_label;
    std::array<QRadioButton *, Options> m_options{};
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
