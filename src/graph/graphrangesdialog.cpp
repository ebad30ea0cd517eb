/*
 * Builds a modal dialog with one group box per axis, holding an automatic box, minimum and maximum
 * fields and an origin box, all filled from the AxisRange values given. m_axes keeps the widgets,
 * and m_ranges keeps the incoming ranges; after OK it holds the chosen ranges that abscissa() and
 * ordinate() return. accept() reads both axes into a temporary pair and writes m_ranges only when
 * both pass, so a refused OK changes nothing.
 */
#include "graph/graphrangesdialog.h"

#include "graph/graphtext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <optional>

GraphRangesDialog::GraphRangesDialog(const AxisRange &abscissa, const AxisRange &ordinate,
                                     const QString &abscissaTitle, const QString &ordinateTitle,
                                     QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Échelles du graphe"));
    setModal(true);
    // Stored before the loop, which reads each range back from m_ranges.
    m_ranges[0] = abscissa;
    m_ranges[1] = ordinate;
    auto *layout = new QVBoxLayout(this);
    const char *names[2] = {"abscissa", "ordinate"};
    const QString captions[2] = {QStringLiteral("Abscisse : ") + abscissaTitle,
                                 QStringLiteral("Ordonnée : ") + ordinateTitle};
    for (int i = 0; i < 2; ++i) {
        Axis &a = m_axes[i];
        a.name = i == 0 ? QStringLiteral("l'abscisse") : QStringLiteral("l'ordonnée");
        auto *box = new QGroupBox(captions[i], this);
        auto *form = new QFormLayout(box);
        a.automatic = new QCheckBox(QStringLiteral("Automatique"), box);
        a.minimum = new QLineEdit(box);
        a.maximum = new QLineEdit(box);
        a.origin = new QCheckBox(QStringLiteral("Inclure l'origine"), box);
        // Gives names such as "abscissaMinimum", so the widgets can be found by name.
        const QString n = QString::fromLatin1(names[i]);
        a.automatic->setObjectName(n + QStringLiteral("Automatic"));
        a.minimum->setObjectName(n + QStringLiteral("Minimum"));
        a.maximum->setObjectName(n + QStringLiteral("Maximum"));
        a.origin->setObjectName(n + QStringLiteral("Origin"));
        form->addRow(a.automatic);
        form->addRow(QStringLiteral("Minimum :"), a.minimum);
        form->addRow(QStringLiteral("Maximum :"), a.maximum);
        form->addRow(a.origin);
        const AxisRange &r = m_ranges[i];
        a.automatic->setChecked(r.automatic);
        a.origin->setChecked(r.origin);
        // A range that is not increasing, such as 0 to 0, leaves both fields empty.
        if (r.minimum < r.maximum) {
            a.minimum->setText(GraphText::editable(r.minimum));
            a.maximum->setText(GraphText::editable(r.maximum));
        }
        // Captures a copy of the Axis, whose widget pointers stay valid after the loop; the
        // connection has the dialog as its context.
        auto enable = [a](bool automatic) {
            a.minimum->setEnabled(!automatic);
            a.maximum->setEnabled(!automatic);
        };
        // toggled fires only on a change, so the initial state is set by calling it once.
        enable(r.automatic);
        connect(a.automatic, &QCheckBox::toggled, this, enable);
        layout->addWidget(box);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GraphRangesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GraphRangesDialog::reject);
    layout->addWidget(buttons);
}

std::optional<double> GraphRangesDialog::readNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The graph maps its ranges in single precision.
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    // A value such as 1e39 is over the float maximum and is refused.
    return v;
}

void GraphRangesDialog::accept()
{
    AxisRange chosen[2];
    for (int i = 0; i < 2; ++i) {
        const Axis &a = m_axes[i];
        AxisRange &r = chosen[i];
        r.automatic = a.automatic->isChecked();
        r.origin = a.origin->isChecked();
        // An automatic axis keeps its old limits, which fill the fields next time.
        r.minimum = m_ranges[i].minimum;
        r.maximum = m_ranges[i].maximum;
        if (r.automatic)
            continue;
        const std::optional<double> lo = readNumber(a.minimum->text());
        const std::optional<double> hi = readNumber(a.maximum->text());
        // Equal limits, such as 5 and 5, are refused as well.
        if (!lo || !hi || !(*lo < *hi)) {
            // Focus goes to the maximum field when the minimum was read, and otherwise to the
            // minimum.
            QMessageBox::warning(this, QStringLiteral("Échelles du graphe"),
                                 QStringLiteral("Pour %1, le minimum et le maximum doivent être "
                                                "des nombres, le minimum plus petit que le "
                                                "maximum.")
                                     .arg(a.name));
            (lo ? a.maximum : a.minimum)->setFocus();
            // Returning without QDialog::accept keeps the dialog open and m_ranges unchanged.
            return;
        }
        r.minimum = *lo;
        r.maximum = *hi;
    }
    // Written only once both axes have passed.
    m_ranges[0] = chosen[0];
    m_ranges[1] = chosen[1];
    QDialog::accept();
}
