/*
 * Builds five caption and value label pairs in the order P, V, θ, T, n, turns the gas model's
 * readout texts into bare numbers, and lays the pairs out in a grid that is rebuilt whenever the
 * arrangement changes. Readout changes go through schedule, which shows the first at once and
 * folds later ones into a single refresh when the throttle ends. Sizes come from outside through
 * setValuePixelSize, with pixelSizeForDigitHeight turning a wanted digit height into a pixel size.
 */
#include "shell/measurereadouts.h"

#include "simulation/gasmodel.h"
#include "simulation/readouts.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {
// Caption of each value, with its unit.
const char *const captions[] = {"P (bar)", "V (mL)", "θ (°C)", "T (K)", "n (mmol)"};
} // namespace

MeasureReadouts::MeasureReadouts(GasModel &gas, QWidget *parent) : QWidget(parent), m_gas(gas)
{
    setObjectName(QStringLiteral("measureReadouts"));
    setAutoFillBackground(true);
    for (const char *caption : captions) {
        auto *c = new QLabel(QString::fromUtf8(caption), this);
        auto *v = new QLabel(this);
        c->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A reader says the caption, then the value it labels.
        c->setBuddy(v);
        // The names run value0 to value4 in the captions' order, since the list's size before the
        // append is the index.
        v->setObjectName(QStringLiteral("value") + QString::number(m_values.size()));
        m_captions.append(c);
        m_values.append(v);
    }
    m_throttle.setSingleShot(true);
    m_throttle.setInterval(RefreshMs);
    connect(&m_throttle, &QTimer::timeout, this, [this]() {
        if (m_pending)
            refresh();
    });
    connect(&m_gas, &GasModel::readoutsChanged, this, &MeasureReadouts::schedule);
    // Fonts are set before the first layout so the grid sizes to them, and refresh fills the
    // values at once instead of waiting for a gas change.
    setValuePixelSize(m_valuePixels);
    relayout();
    refresh();
}

QString MeasureReadouts::millimoleText(const QString &mantissa, const QString &exponent)
{
    // "= 2,00.10" with "-3" is 2,00 mmol; "= 9,9.10" with "-4" is 0,99 mmol.
    QString digits = mantissa;
    digits.remove(QStringLiteral("= ")).remove(QStringLiteral(".10"));
    bool ok = false;
    // Worked: "9,9" with "-4" gives shift 1, so the result is "0," then no zeros then "99", that
    // is "0,99"; with "-5", shift 2 gives "0,099".
    const int shift = -(exponent.toInt(&ok) + 3); // places the comma moves left
    // An unreadable exponent, one above -3 (negative shift) or an empty mantissa returns the
    // digits unscaled.
    if (!ok || shift < 0 || digits.isEmpty())
        return digits;
    if (shift == 0)
        return digits;
    const QString plain = QString(digits).remove(QLatin1Char(','));
    return QStringLiteral("0,") + QString(shift - 1, QLatin1Char('0')) + plain;
}

QStringList MeasureReadouts::valueTexts(const Readouts &r, const QString &volumeLabel)
{
    QString celsius = r.temperatureText;
    // The units are removed as exact strings, so a readout spaced differently keeps its unit.
    celsius.remove(QStringLiteral(" ° C"));
    QString kelvin = r.kelvinText;
    kelvin.remove(QStringLiteral(" K"));
    QString volume = volumeLabel.trimmed();
    volume.remove(QStringLiteral(" mL"));
    return {r.pressureText.trimmed(), volume, celsius.trimmed(), kelvin.trimmed(),
            millimoleText(r.amountMantissa, r.amountExponent)};
}

int MeasureReadouts::pixelSizeForDigitHeight(QFont font, double height)
{
    font.setPixelSize(100);
    font.setBold(true);
    // Measures the digits' tight height at 100 px and scales linearly: if they stand 72 px tall, a
    // 36 px height needs ceil(36 × 100 / 72) = 50. With no usable metric a ratio of 1.4 is
    // assumed.
    const double per100 =
        QFontMetricsF(font).tightBoundingRect(QStringLiteral("0123456789")).height();
    if (per100 <= 0)
        return int(std::ceil(height * 1.4));
    return int(std::ceil(height * 100 / per100));
}

QStringList MeasureReadouts::shownValues() const
{
    QStringList texts;
    for (const QLabel *v : m_values)
        texts.append(v->text());
    return texts;
}

void MeasureReadouts::schedule()
{
    // The first change shows at once; those that follow within RefreshMs
    // are gathered into one refresh at its end.
    if (m_throttle.isActive()) {
        m_pending = true;
        return;
    }
    refresh();
    m_throttle.start();
}

void MeasureReadouts::refresh()
{
    m_pending = false;
    const QStringList texts = valueTexts(m_gas.readouts(), m_gas.volumeText());
    // Stops at the shorter list, so labels beyond the texts keep their old values.
    for (int i = 0; i < m_values.size() && i < texts.size(); ++i)
        m_values.at(i)->setText(texts.at(i));
}

void MeasureReadouts::setValuePixelSize(int pixels)
{
    // Sizes below 8 px are raised to 8. Captions take two fifths of the value size, never under 10
    // px: 32 gives 12, 16 gives 6, raised to 10.
    m_valuePixels = std::max(8, pixels);
    QFont big = font();
    big.setPixelSize(m_valuePixels);
    big.setBold(true);
    QFont small = font();
    small.setPixelSize(std::max(10, m_valuePixels * 2 / 5));
    for (QLabel *v : m_values)
        v->setFont(big);
    for (QLabel *c : m_captions)
        c->setFont(small);
}

void MeasureReadouts::setStacked(bool stacked)
{
    if (m_stacked == stacked)
        return;
    m_stacked = stacked;
    relayout();
}

void MeasureReadouts::relayout()
{
    // A widget takes only one layout, so the old one is deleted first; the labels stay children of
    // this widget and are added again.
    delete layout();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < m_values.size(); ++i) {
        // Stacked: caption over value, one quantity under the other. Side by
        // side: P and V, θ and T, n, each caption over its value.
        const int row = m_stacked ? 2 * i : 2 * (i / 2);
        const int col = m_stacked ? 0 : i % 2;
        grid->addWidget(m_captions.at(i), row, col);
        grid->addWidget(m_values.at(i), row + 1, col);
    }
    // The row after every row used takes all spare height, keeping the labels at the top.
    grid->setRowStretch(2 * int(m_values.size()), 1);
}
