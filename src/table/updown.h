#pragma once

#include <QWidget>

class QToolButton;

// An up-down (spin) control: two arrow buttons, no text, holding a whole
// value between a minimum and a maximum. The up arrow (or the Up key) adds
// the step, the down arrow subtracts it. A value outside the range is
// refused, as the control does, and leaves the value unchanged. The arrows
// are the buttons "up" and "down".
class UpDown : public QWidget
{
    Q_OBJECT

public:
    explicit UpDown(QWidget *parent = nullptr);

    int value() const { return m_value; }
    bool setValue(int value); // false (nothing changes) out of range
    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

signals:
    void valueChanged(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void stepBy(int steps);

    QToolButton *m_up;
    QToolButton *m_down;
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 100;
};
