/*
 * Draws a two-tone frame around whichever sibling control it is told to follow, and keeps its
 * geometry in step by filtering that control's move and resize events.
 */
#include "simulation/focusmarker.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int Margin = 3; // pixels between the control and its frame
}

FocusMarker::FocusMarker(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through the frame to the control under it, and the frame itself never takes the
    // focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusMarker::follow(QWidget *target)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (!target) {
        hide();
        return;
    }
    target->installEventFilter(this);
    place();
    show();
}

void FocusMarker::place()
{
    if (!m_target)
        return;
    // Both widgets share a parent, so the target's geometry is grown by Margin on each side:
    // 100,50 at 40×30 becomes 97,47 at 46×36.
    setGeometry(m_target->geometry().adjusted(-Margin, -Margin, Margin, Margin));
    raise();
}

bool FocusMarker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    return QWidget::eventFilter(watched, event);
}

void FocusMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A one-pixel pen covers width plus one pixels, so the rect is shrunk to stay inside the
    // widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    // Black dashes over white: seen on the light background and on the
    // figure's dark lines alike.
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(frame);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(frame);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(frame.adjusted(1, 1, -1, -1));
}
