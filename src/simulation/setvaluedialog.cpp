/*
 * Builds a modal dialog with a quantity combo, a value field with its unit, the range and an error
 * line. Choosing a quantity refills the unit, the range and the field from the model's current
 * state. OK hands the text to the model's setTypedValue and closes only when the result is Set;
 * otherwise the message shows and focus returns to the field. Editing the text clears the message
 * and restores the range as the field's accessible description.
 */
#include "simulation/setvaluedialog.h"

#include "simulation/gasmodel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SetValueDialog::SetValueDialog(GasModel *model, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setWindowTitle(QStringLiteral("Régler une valeur"));
    setObjectName(QStringLiteral("regler"));

    m_quantity = new QComboBox(this);
    m_quantity->setObjectName(QStringLiteral("grandeur"));
    // Each item's data holds the enum as an int, which quantity() casts back.
    for (TypedSetting::Quantity q : TypedSetting::All)
        m_quantity->addItem(TypedSetting::caption(q), static_cast<int>(q));
    m_quantity->setAccessibleName(QStringLiteral("Grandeur à régler"));

    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("valeur"));
    m_value->setAccessibleName(QStringLiteral("Valeur"));
    m_unit = new QLabel(this);
    m_range = new QLabel(this);
    m_range->setObjectName(QStringLiteral("intervalle"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    {
        QPalette pal = m_message->palette();
        // The error message shows in dark red.
        pal.setColor(QPalette::WindowText, QColor(160, 0, 0));
        m_message->setPalette(pal);
    }

    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(m_value, 1);
    valueRow->addWidget(m_unit);
    auto *form = new QFormLayout;
    auto *quantityLabel = new QLabel(QStringLiteral("&Grandeur:"), this);
    // The buddy lets the & mnemonic move focus to the combo; the same holds for the value field
    // below.
    quantityLabel->setBuddy(m_quantity);
    auto *valueLabel = new QLabel(QStringLiteral("&Valeur:"), this);
    valueLabel->setBuddy(m_value);
    form->addRow(quantityLabel, m_quantity);
    form->addRow(valueLabel, valueRow);
    form->addRow(QString(), m_range);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &SetValueDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SetValueDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_message);
    layout->addWidget(buttons);

    // Connected only after the combo is filled and the widgets exist. Filling it emits
    // currentIndexChanged, which would otherwise run showQuantity before m_unit and m_value exist.
    // The first fill is done explicitly below.
    connect(m_quantity, &QComboBox::currentIndexChanged, this, &SetValueDialog::showQuantity);
    connect(m_value, &QLineEdit::textEdited, this, [this]() {
        m_message->clear();
        m_value->setAccessibleDescription(m_range->text());
    });
    showQuantity();
    m_value->setFocus();
}

void SetValueDialog::run(GasModel *model, QWidget *parent)
{
    SetValueDialog dialog(model, parent);
    // exec blocks until the dialog closes; any model change has already been made in accept.
    dialog.exec();
}

TypedSetting::Quantity SetValueDialog::quantity() const
{
    return static_cast<TypedSetting::Quantity>(m_quantity->currentData().toInt());
}

void SetValueDialog::showQuantity()
{
    const TypedSetting::Quantity q = quantity();
    m_unit->setText(TypedSetting::unit(q));
    const QString range = QStringLiteral("Valeurs possibles: %1.").arg(TypedSetting::rangeText(q));
    m_range->setText(range);
    m_message->clear();
    m_value->setText(TypedSetting::currentText(q, m_model->temperatureCode(),
                                               m_model->amountCode(), m_model->enceinteWidth()));
    // The text is selected so that typing replaces the current value.
    m_value->selectAll();
    m_value->setAccessibleDescription(range);
}

void SetValueDialog::accept()
{
    const TypedSetting::Result r = m_model->setTypedValue(quantity(), m_value->text());
    // Any outcome other than Set keeps the dialog open, with the model's message shown.
    if (r.outcome != TypedSetting::Result::Set) {
        m_message->setText(r.message);
        // A screen reader reads the description with the field it returns to.
        m_value->setAccessibleDescription(r.message);
        m_value->setFocus();
        m_value->selectAll();
        return;
    }
    // The base accept closes the dialog only after the model has taken the value.
    QDialog::accept();
}
