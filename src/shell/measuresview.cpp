/*
 * Shows the readouts and the live graph either in one separate window beside the main window or,
 * in full screen with both side bands wide enough, as two child widgets filling those bands. place
 * chooses the mode through MeasuresPlacement; build recreates the containers when the mode changes
 * and moves the existing readouts and graph across. The event filter runs place again on the next
 * event-loop turn whenever the main window moves, resizes, changes state or screen. m_placing
 * marks changes this class makes itself, so the filter does not take them for the user's.
 */
#include "shell/measuresview.h"

#include "shell/livegraph.h"
#include "shell/measuresplacement.h"
#include "shell/measurereadouts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>


MeasuresView::MeasuresView(GasModel &gas, const ValueTable &table, QWidget *page)
    : QObject(page), m_gas(gas), m_table(table), m_page(page)
{
    m_placeLater.setSingleShot(true);
    m_placeLater.setInterval(0);
    connect(&m_placeLater, &QTimer::timeout, this, &MeasuresView::place);
    // The top-level window is watched, not the page, since moves and state changes arrive there.
    if (QWidget *w = page->window())
        w->installEventFilter(this);
}

MeasuresView::~MeasuresView()
{
    // Once built, the readouts and the graph live inside these containers, so deleting them
    // deletes those too.
    delete m_window;
    delete m_band;
}

QWidget *MeasuresView::readoutsWindow() const
{
    return m_window;
}

QWidget *MeasuresView::graphWindow() const
{
    // In band mode the graph has its own band; otherwise it shares the one window with the
    // readouts.
    return m_inBands ? m_band.data() : m_window.data();
}

void MeasuresView::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    if (!shown) {
        // The flag is raised while hiding, so the filter ignores the events the hides cause.
        m_placing = true;
        if (m_window)
            m_window->hide();
        if (m_band)
            m_band->hide();
        m_placing = false;
        return;
    }
    place();
}

void MeasuresView::setChoice(const GraphChoice &choice)
{
    m_choice = choice;
    if (m_graph)
        m_graph->setChoice(choice);
}

void MeasuresView::build(bool bands)
{
    // Containers already built in the wanted mode are kept, so repeated place calls only move and
    // resize.
    if (m_window && bands == m_inBands)
        return;
    m_placing = true;
    QWidget *main = m_page->window();
    // The readouts and the graph move to their new windows, keeping their state.
    QWidget *shelf = nullptr;
    // A temporary parentless shelf keeps the readouts and the graph alive while the old containers
    // are deleted; deleting those first would take both with them. The shelf is deleted empty once
    // both sit in the new layouts.
    if (m_readouts) {
        shelf = new QWidget;
        m_readouts->setParent(shelf);
        m_graph->setParent(shelf);
    }
    delete m_window;
    delete m_band;
    // They are made only on the first build, taking the remembered graph choice.
    if (!m_readouts) {
        m_readouts = new MeasureReadouts(m_gas);
        m_graph = new LiveGraph(m_gas, m_table);
        m_graph->setChoice(m_choice);
    }
    m_inBands = bands;
    // The view only shows: it never takes the keyboard from the main window,
    // where F9 toggles it. In full screen its two parts lie in the window's
    // own bands beside the page.
    if (bands) {
        m_window = new QWidget(main);
        m_band = new QWidget(main);
        for (QWidget *band : {m_window.data(), m_band.data()})
            band->setAutoFillBackground(true);
        m_band->setObjectName(QStringLiteral("measuresGraphBand"));
        m_window->setObjectName(QStringLiteral("measuresReadoutsBand"));
        auto *left = new QVBoxLayout(m_window);
        left->setContentsMargins(0, 0, 0, 0);
        left->addWidget(m_readouts);
        auto *right = new QVBoxLayout(m_band);
        right->setContentsMargins(4, 4, 4, 4);
        right->addWidget(m_graph);
        m_readouts->setStacked(true);
        m_band->setAccessibleName(QStringLiteral("Graphique des mesures"));
    } else {
        m_window = new QWidget(main, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                         Qt::WindowDoesNotAcceptFocus);
        m_window->setObjectName(QStringLiteral("measuresWindow"));
        m_window->setWindowTitle(QStringLiteral("Mesures"));
        auto *layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_readouts);
        // The stretch factor gives the graph all spare height, the readouts keeping their own.
        layout->addWidget(m_graph, 1);
        m_readouts->setStacked(false);
    }
    m_window->setAccessibleName(QStringLiteral("Mesures"));
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    // Watched so that the user's closes and resizes of this window are seen.
    m_window->installEventFilter(this);
    delete shelf;
    m_placing = false;
}

void MeasuresView::place()
{
    if (!m_shown || !m_page)
        return;
    QWidget *main = m_page->window();
    // Falls back to the primary screen when the window has none yet; with no screen at all nothing
    // is placed.
    QScreen *screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect pageRect(m_page->mapToGlobal(QPoint(0, 0)), m_page->size());
    const MeasuresPlacement::Bands bands =
        main->isFullScreen() ? MeasuresPlacement::fullScreenBands(screen->geometry(), pageRect)
                             : MeasuresPlacement::Bands();
    build(bands.usable());
    m_placing = true;
    if (bands.usable()) {
        // Read from the back of a classroom: digits a twentieth of the screen tall.
        m_readouts->setValuePixelSize(
            MeasureReadouts::pixelSizeForDigitHeight(m_readouts->font(), screen->geometry().height() / 20.0));
        // The bands are given in global coordinates but are children of the main window, so their
        // corners are mapped into it.
        m_window->setGeometry(QRect(main->mapFromGlobal(bands.left.topLeft()), bands.left.size()));
        m_band->setGeometry(QRect(main->mapFromGlobal(bands.right.topLeft()), bands.right.size()));
        m_window->show();
        m_band->show();
        m_window->raise();
        m_band->raise();
    } else {
        const QSize wanted(360, 560);
        const QSize minimum(200, 300);
        QRect at = MeasuresPlacement::besideWindow(screen->availableGeometry(),
                                                   main->frameGeometry(), wanted, minimum);
        // Worked: with the available area's right edge at x 1919, the 200 x 300 minimum rect
        // starts at x 1720, at the top.
        if (at.isEmpty()) // no room beside the main window: its right-hand edge
            at = QRect(screen->availableGeometry().topRight() - QPoint(minimum.width() - 1, 0),
                       minimum);
        // The frame the window manager adds comes out of the room found.
        const QMargins frame = m_window->isVisible()
                                   ? QMargins(m_window->geometry().left() - m_window->frameGeometry().left(),
                                              m_window->geometry().top() - m_window->frameGeometry().top(),
                                              m_window->frameGeometry().right() - m_window->geometry().right(),
                                              m_window->frameGeometry().bottom() - m_window->geometry().bottom())
                                   : QMargins();
        m_window->setGeometry(at - frame);
        // Digits a fourteenth of the height, held between 16 and 72: 560 gives 40, 150 gives 16.
        m_readouts->setValuePixelSize(std::clamp(at.height() / 14, 16, 72));
        m_window->show();
    }
    m_placing = false;
}

bool MeasuresView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_page && watched == m_page->window()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::ScreenChangeInternal:
            if (m_shown)
                m_placeLater.start();
            break;
        default:
            break;
        }
    } else if (watched == m_window && !m_placing) {
        // Only a user's close of the separate window turns the view off and tells the listeners;
        // band mode ignores closes.
        if (event->type() == QEvent::Close && m_shown && !m_inBands) {
            m_shown = false;
            emit closedByUser();
        } else if (event->type() == QEvent::Resize && !m_inBands) {
            // A user's resize of the window follows the same one-fourteenth rule as place.
            m_readouts->setValuePixelSize(std::clamp(m_window->height() / 14, 16, 72));
        }
    }
    // Events are never consumed here: the window still closes and moves as usual.
    return QObject::eventFilter(watched, event);
}
