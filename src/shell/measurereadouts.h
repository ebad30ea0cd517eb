#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

class GasModel;
class QLabel;
struct Readouts;

// The gas's quantities in large print, for a class reading from afar: P,
// V, θ, T and n, each a caption with its unit over its value, in the texts
// and rounding of the figure's labels. Follows the gas at most about ten
// times a second.
class MeasureReadouts : public QWidget
{
    Q_OBJECT
public:
    explicit MeasureReadouts(GasModel &gas, QWidget *parent = nullptr);

    // The five values as shown (without captions), from the figure's
    // readouts and volume label: "1,01", "48.1", "20,0", "293,1", "2,00".
    static QStringList valueTexts(const Readouts &r, const QString &volumeLabel);
    // The amount of the figure's "= 2,00.10" and "-3" in mmol, the same digits.
    static QString millimoleText(const QString &mantissa, const QString &exponent);

    // The pixel size at which the bold digits of `font` are at least
    // `height` pixels tall.
    static int pixelSizeForDigitHeight(QFont font, double height);

    QStringList shownValues() const;
    // The values' font size, in pixels.
    void setValuePixelSize(int pixels);
    int valuePixelSize() const { return m_valuePixels; }
    // Rows of caption + value one under the other (a band), or two columns.
    void setStacked(bool stacked);

    // The shortest time between two refreshes while the gas changes, ms.
    static constexpr int RefreshMs = 100;

private:
    void refresh();
    void schedule();
    void relayout();

    GasModel &m_gas;
    QList<QLabel *> m_captions;
    QList<QLabel *> m_values;
    QTimer m_throttle;
    bool m_pending = false;
    bool m_stacked = true;
    int m_valuePixels = 32;
};
