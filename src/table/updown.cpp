/*
 * Holds one whole value within a range, changed by the two arrow buttons, the Up and Down keys, or
 * setValue. Buttons and keys go through stepBy, which clamps before setValue, so stepping at an
 * end changes nothing. setValue refuses values out of range and emits valueChanged only on a real
 * change.
 */
#include "table/updown.h"

#include <QKeyEvent>
#include <QToolButton>

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(QStringLiteral("Augmenter"));
    m_down->setAccessibleName(QStringLiteral("Diminuer"));
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // The arrows never take the focus, so after a click the control keeps it and the Up and
        // Down keys still work.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

bool UpDown::setValue(int value)
{
    if (value < m_minimum || value > m_maximum)
        return false;
    if (value != m_value) {
        m_value = value;
        emit valueChanged(m_value);
    }
    return true;
}

void UpDown::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum becomes the minimum: setRange(5, 2) gives the range 5 to 5.
    m_maximum = std::max(minimum, maximum);
    if (m_value < m_minimum)
        setValue(m_minimum);
    else if (m_value > m_maximum)
        setValue(m_maximum);
}

void UpDown::stepBy(int steps)
{
    // At the maximum 100, stepBy(1) clamps to 100 again, so nothing is emitted.
    setValue(std::clamp(m_value + steps, m_minimum, m_maximum));
}

void UpDown::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        break;
    case Qt::Key_Down:
        stepBy(-1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void UpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    m_down->setGeometry(0, half, width(), height() - half);
}
