#pragma once

#include "simulation/typedsetting.h"

#include <QDialog>

class GasModel;
class QComboBox;
class QLabel;
class QLineEdit;

// "Régler une valeur…": the user chooses a quantity (V in mL, θ in °C, T in
// K, n in mmol) and types its value; OK (Enter) moves the control to the
// nearest setting it reaches, through the model's own path for that
// control, and closes. A value out of range or not a number keeps the
// dialog open and says why, giving the range. Escape closes it unchanged.
class SetValueDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SetValueDialog(GasModel *model, QWidget *parent = nullptr);

    // Opens the dialog over `parent` and runs it.
    static void run(GasModel *model, QWidget *parent);

    void accept() override;

private:
    TypedSetting::Quantity quantity() const;
    void showQuantity();

    GasModel *m_model;
    QComboBox *m_quantity = nullptr;
    QLineEdit *m_value = nullptr;
    QLabel *m_unit = nullptr;
    QLabel *m_range = nullptr;
    QLabel *m_message = nullptr;
};
