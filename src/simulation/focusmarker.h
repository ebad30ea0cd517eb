#pragma once

#include <QPointer>
#include <QWidget>

// The dotted frame drawn around the figure's picture control that has the
// keyboard focus (the piston, the thermometer, a valve), which show no focus
// of their own. It follows the control when it moves and lets the pointer
// through.
class FocusMarker : public QWidget
{
    Q_OBJECT
public:
    explicit FocusMarker(QWidget *parent);

    // Frames `target` (a sibling of the marker); nullptr hides the frame.
    void follow(QWidget *target);
    QWidget *target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_target;
};
