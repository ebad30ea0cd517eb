#pragma once

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class ValueTable;

// The dialog "Suite arithmétique": fills a column of the table with an
// arithmetic sequence. The fields Text1(0) first value, Text1(1) last value
// and Text1(2) increment take digits, "," (a typed "." becomes ","), "-" and
// backspace; a field that is left is rewritten in the free form, or emptied
// when it is not a number. OK writes the sequence or refuses the values with
// a message (the dialog then stays open); Annuler closes it. The buttons
// are Command1 (OK) and Command2 (Annuler).
class arith : public QDialog
{
    Q_OBJECT

public:
    arith(ValueTable *table, int col, QWidget *parent = nullptr);

    // The label written left of each field.
    static QString labelText(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Command1_Click();

private:
    void leaveField(QLineEdit *field);

    ValueTable *m_table;
    int m_col;
    std::array<QLineEdit *, 3> m_fields{};
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
