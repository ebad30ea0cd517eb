#pragma once

#include "graph/axisrange.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// "Échelles du graphe": for each axis, an automatic range or the minimum
// and maximum the user types (a decimal comma or point), with the origin
// forced in or not. OK refuses a chosen range that is not two numbers, the
// minimum below the maximum, and says so.
class GraphRangesDialog : public QDialog
{
    Q_OBJECT

public:
    GraphRangesDialog(const AxisRange &abscissa, const AxisRange &ordinate,
                      const QString &abscissaTitle, const QString &ordinateTitle,
                      QWidget *parent = nullptr);

    AxisRange abscissa() const { return m_ranges[0]; }
    AxisRange ordinate() const { return m_ranges[1]; }

    void accept() override;

    // A typed number, "," or "." as decimal separator; nothing when the
    // text is not a number.
    static std::optional<double> readNumber(const QString &text);

private:
    struct Axis
    {
        QCheckBox *automatic = nullptr;
        QLineEdit *minimum = nullptr;
        QLineEdit *maximum = nullptr;
        QCheckBox *origin = nullptr;
        QString name;
    };
    Axis m_axes[2];
    AxisRange m_ranges[2];
};
