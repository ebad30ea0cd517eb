/*
 * Builds a small frameless progress window and moves its bar as rows are computed. Each update
 * repaints at once, because the caller does not return to the event loop while it runs.
 */
#include "table/avancalc.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>

avancalc::avancalc(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("avancalc"));
    setFixedSize(260, 70);
    setStyleSheet(QStringLiteral("avancalc { border: 2px outset #c0c0c0; }"));
    // Needed so that the style sheet's border is painted on this dialog.
    setAttribute(Qt::WA_StyledBackground);

    m_label = new QLabel(QStringLiteral("Patience: calculs en cours..."), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(12, 10, 236, 18);
    m_label->setAlignment(Qt::AlignCenter);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("PBar"));
    m_bar->setGeometry(12, 36, 236, 20);
    m_bar->setMinimum(0);
    m_bar->setMaximum(100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
}

void avancalc::showCentred()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, the window is shown wherever it already stands.
    if (screen) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    repaint();
}

void avancalc::setProgress(int row, int lastRow)
{
    // A lastRow under 1 leaves the bar unchanged; otherwise row is clamped, so row 7 of 5 shows a
    // full bar.
    if (lastRow < 1)
        return;
    if (m_bar->maximum() != lastRow)
        m_bar->setMaximum(lastRow);
    m_bar->setValue(std::clamp(row, 0, lastRow));
    m_bar->repaint();
}
