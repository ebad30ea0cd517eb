#pragma once

#include <QString>

#include <array>
#include <cmath>

// One measurement of the gas, as a learner reads it on the figure and types
// it into the table (decimal comma): V in mL and P in bar as their labels
// show them, T in kelvin with one decimal, n in mmol in the free form.
struct GasMeasurement
{
    static constexpr int Quantities = 4;
    enum Quantity { Volume, Pressure, Temperature, Amount };

    std::array<QString, Quantities> texts; // V (mL), P (bar), T (K), n (mmol)

    // From the volume label (" 48,1 mL": the number is kept as shown), the
    // pressure label ("1,01"), the temperature in kelvin (written with one
    // decimal) and the amount in mmol (written in the free form).
    static GasMeasurement fromReadings(const QString &volumeLabel, const QString &pressureLabel,
                                       double kelvin, double amountMmol)
    {
        QString volume = volumeLabel.trimmed();
        if (volume.endsWith(QLatin1String("mL")))
            volume.chop(2);
        GasMeasurement m;
        m.texts[Volume] = volume.trimmed().replace(u'.', u',');
        m.texts[Pressure] = pressureLabel.trimmed().replace(u'.', u',');
        // One decimal, the point always shown, as the thermometer's tip.
        m.texts[Temperature] =
            QString::number(std::round(kelvin * 10) / 10, 'f', 1).replace(u'.', u',');
        m.texts[Amount] = typedNumber(amountMmol, 6);
        return m;
    }

    // A number as typed: decimal comma, no exponent, no trailing zeros.
    static QString typedNumber(double x, int decimals)
    {
        QString s = QString::number(x, 'f', decimals);
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
        if (s == QLatin1String("-0"))
            s = QStringLiteral("0");
        return s.replace(u'.', u',');
    }
};
