/*
 * A window of its own that shows the help's HTML pages in a text browser, beside a contents tree
 * holding both books, under a tool bar. The tool bar holds history, search in the page, zoom,
 * printing and PDF export. The contents entries and the home button go through showPage(), which
 * loads the URL or scrolls back to its anchor and brings the window to the front. Each change of
 * source then reaches pageChanged(), which sets the book's title, announces the new name to
 * accessibility and selects the matching entry. m_syncingContents keeps that selection from
 * loading the page again. Searches wrap around the page, zoom is kept as a step count from the
 * default size, and printing asks a HelpPrinterSetUp, which tests can replace.
 */
#include "help/helpwindow.h"

#include "help/helppageaccessible.h"
#include "platform/printersetup.h"

#include <QAccessible>
#include <QDir>

#include <algorithm>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each contents item keeps its page's path, relative to the help's root, under this role.
constexpr int kPathRole = Qt::UserRole;
// m_zoom stays within -12 to 12 steps of the default size.
constexpr int kZoomLimit = 12; // points either way

// Used to find a page's own entry when the URL points at a section that has no entry.
QUrl withoutFragment(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    HelpContents::loadResources();
    HelpPageAccessible::installFactory(); // a window, and its page a document
    // HelpPageAccessible's factory and HelpLauncher both look for this object name.
    setObjectName(QStringLiteral("HelpWindow"));
    // The guide's title until pageChanged() sets the title of the first page's book.
    setWindowTitle(HelpContents::windowTitle(HelpContents::Book::Guide));
    resize(880, 620);

    m_back = addButton(QStringLiteral("◀ Précédent"), QStringLiteral("Page précédente (Alt+Gauche)"),
                       QKeySequence(Qt::ALT | Qt::Key_Left));
    m_back->setObjectName(QStringLiteral("back"));
    m_forward = addButton(QStringLiteral("Suivant ▶"), QStringLiteral("Page suivante (Alt+Droite)"),
                          QKeySequence(Qt::ALT | Qt::Key_Right));
    m_forward->setObjectName(QStringLiteral("forward"));
    QToolButton *homeButton =
        addButton(QStringLiteral("Sommaire"), QStringLiteral("Première page du livre (Alt+Origine)"),
                  QKeySequence(Qt::ALT | Qt::Key_Home));

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Rechercher dans la page (Ctrl+F)"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(150);
    m_search->setAccessibleName(QStringLiteral("Rechercher dans la page"));
    QToolButton *findPrevious = addButton(QStringLiteral("▲"), QStringLiteral("Occurrence précédente (Maj+F3)"),
                                          QKeySequence(Qt::SHIFT | Qt::Key_F3));
    findPrevious->setAccessibleName(QStringLiteral("Occurrence précédente"));
    QToolButton *findNext = addButton(QStringLiteral("▼"), QStringLiteral("Occurrence suivante (F3)"),
                                      QKeySequence(Qt::Key_F3));
    findNext->setAccessibleName(QStringLiteral("Occurrence suivante"));
    m_searchState = new QLabel(this);
    m_searchState->setObjectName(QStringLiteral("searchState"));

    QToolButton *zoomOut = addButton(QStringLiteral("A−"), QStringLiteral("Texte plus petit (Ctrl+−)"),
                                     QKeySequence::ZoomOut);
    zoomOut->setAccessibleName(QStringLiteral("Texte plus petit"));
    QToolButton *zoomIn = addButton(QStringLiteral("A+"), QStringLiteral("Texte plus grand (Ctrl++)"),
                                    QKeySequence::ZoomIn);
    zoomIn->setAccessibleName(QStringLiteral("Texte plus grand"));
    QToolButton *printButton =
        addButton(QStringLiteral("Imprimer…"), QStringLiteral("Imprimer la page (Ctrl+P)"), QKeySequence::Print);
    printButton->setObjectName(QStringLiteral("print"));
    QToolButton *pdfButton = addButton(QStringLiteral("PDF…"), QStringLiteral("Enregistrer la page en PDF"), {});
    pdfButton->setObjectName(QStringLiteral("pdf"));

    m_contents = new QTreeWidget(this);
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->setHeaderLabel(QStringLiteral("Sommaire"));
    m_contents->setAccessibleName(QStringLiteral("Sommaire"));
    fillContents();

    m_browser = new QTextBrowser(this);
    // The accessibility factory looks for this object name to give the page its document
    // interface.
    m_browser->setObjectName(QStringLiteral("browser"));
    // Links outside the resources go to the desktop's browser; links between help pages stay in
    // this browser and its history.
    m_browser->setOpenExternalLinks(true);
    m_browser->setOpenLinks(true);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    // Initial widths in pixels; the stretch factor gives any later room to the page.
    splitter->setSizes({200, 680});

    // A tool bar, so that a narrow window keeps every command: those that
    // do not fit go under its extension button.
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("helpBar"));
    bar->setAccessibleName(QStringLiteral("Commandes de l'aide"));
    bar->setMovable(false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_back, m_forward, homeButton})
        bar->addWidget(w);
    bar->addSeparator();
    bar->addWidget(m_search);
    for (QWidget *w : std::initializer_list<QWidget *>{findPrevious, findNext, m_searchState})
        bar->addWidget(w);
    bar->addSeparator();
    for (QWidget *w : std::initializer_list<QWidget *>{zoomOut, zoomIn, printButton, pdfButton})
        bar->addWidget(w);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);

    // Disabled until the browser reports history, through the connections below.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    // Goes to the first page of the book being read: on a course page it opens cours/index.html.
    connect(homeButton, &QToolButton::clicked, this,
            [this]() { showPage(HelpContents::home(currentBook())); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);
    // pageChanged() sets the current item while m_syncingContents is true, and this check keeps
    // that change from calling showPage() a second time.
    connect(m_contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!item || m_syncingContents)
            return;
        showPage(HelpContents::url(item->data(0, kPathRole).toString()));
    });
    // Clicking the current entry does not change the current item, so only this connection handles
    // it.
    connect(m_contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // A second click on the selected entry brings its section back.
        if (item)
            showPage(HelpContents::url(item->data(0, kPathRole).toString()));
    });

    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        // As the text grows, the match is looked for again from its start.
        QTextCursor cursor = m_browser->textCursor();
        // The selection is collapsed to its start, so the search restarts at the current match:
        // after "ga" matched, typing "gaz" extends that same match instead of moving on to the
        // next one.
        cursor.setPosition(cursor.selectionStart());
        m_browser->setTextCursor(cursor);
        if (text.isEmpty()) {
            m_searchState->clear();
            return;
        }
        find(text);
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this]() { findFromField(false); });
    connect(findNext, &QToolButton::clicked, this, [this]() { findFromField(false); });
    connect(findPrevious, &QToolButton::clicked, this, [this]() { findFromField(true); });
    // Ctrl+F moves to the field and selects its text, so the next typing replaces the search.
    auto *findShortcut = new QShortcut(QKeySequence::Find, this);
    connect(findShortcut, &QShortcut::activated, this, [this]() {
        m_search->setFocus();
        m_search->selectAll();
    });
    // Ctrl+0 returns to the default size; setZoom() undoes exactly the steps taken.
    auto *resetZoom = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
    connect(resetZoom, &QShortcut::activated, this, [this]() { setZoom(0); });
    auto *closeShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeShortcut, &QShortcut::activated, this, &QWidget::close);

    connect(zoomIn, &QToolButton::clicked, this, [this]() { setZoom(m_zoom + 1); });
    connect(zoomOut, &QToolButton::clicked, this, [this]() { setZoom(m_zoom - 1); });
    connect(printButton, &QToolButton::clicked, this, &HelpWindow::printPage);
    connect(pdfButton, &QToolButton::clicked, this, &HelpWindow::saveAsPdf);
}

QToolButton *HelpWindow::addButton(const QString &text, const QString &tip, const QKeySequence &key)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // An empty key sequence, as for the PDF button, binds no shortcut.
    if (!key.isEmpty()) {
        // The window's shortcut, not the button's: it works while the
        // button waits under the tool bar's extension button.
        auto *shortcut = new QShortcut(key, this);
        // The disabled check keeps Alt+Left from doing anything when there is no history.
        connect(shortcut, &QShortcut::activated, button, [button]() {
            if (button->isEnabled())
                button->click();
        });
    }
    return button;
}

void HelpWindow::fillContents()
{
    // Each book gets a bold top item, whose path is its home URL with the root prefix taken off:
    // "guide/index.html".
    for (HelpContents::Book book : {HelpContents::Book::Guide, HelpContents::Book::Course}) {
        auto *top = new QTreeWidgetItem(m_contents);
        top->setText(0, book == HelpContents::Book::Guide ? QStringLiteral("Guide d'utilisation")
                                                          : QStringLiteral("Cours : le gaz parfait"));
        top->setData(0, kPathRole, HelpContents::home(book).toString().mid(QStringLiteral("qrc:/help/").size()));
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        QTreeWidgetItem *page = nullptr;
        for (const HelpContents::Page &p : HelpContents::pages(book)) {
            // A level-1 entry goes under the last level-0 item. One that comes before any page
            // goes under the book's top item.
            auto *item = new QTreeWidgetItem(p.level == 0 || !page ? top : page);
            item->setText(0, p.title);
            item->setData(0, kPathRole, p.path);
            if (p.level == 0)
                page = item;
        }
    }
    // The books' pages are shown and their sections stay folded.
    m_contents->expandToDepth(0);
}

void HelpWindow::showPage(const QUrl &url)
{
    if (!url.isValid())
        return;
    // The comparison includes the fragment, so only the very same page and section is scrolled to
    // again instead of loaded.
    if (url == m_browser->source())
        m_browser->scrollToAnchor(url.fragment()); // the same page and section: show it again
    else
        m_browser->setSource(url);
    show();
    // Restored if minimized, then raised and activated, so that it comes to the front even when it
    // was already open.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

QUrl HelpWindow::currentPage() const
{
    return m_browser->source();
}

HelpContents::Book HelpWindow::currentBook() const
{
    return HelpContents::bookOf(m_browser->source());
}

void HelpWindow::pageChanged(const QUrl &url)
{
    setWindowTitle(HelpContents::windowTitle(HelpContents::bookOf(url)));
    QAccessibleEvent named(m_browser, QAccessible::NameChanged); // the page's title
    QAccessible::updateAccessibility(&named);
    // "Introuvable" referred to the previous page, so it is cleared.
    if (!m_search->text().isEmpty())
        m_searchState->clear();

    // Select the entry of the page's section, or of the page itself.
    QTreeWidgetItem *best = nullptr;
    // An exact match, section included, wins and ends the loop. Otherwise the first entry equal to
    // the page without its fragment is kept: guide/configurations.html#ouvrir has no entry, so
    // guide/configurations.html is selected.
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        const QUrl entry = HelpContents::url((*it)->data(0, kPathRole).toString());
        if (entry == url) {
            best = *it;
            break;
        }
        if (!best && entry == withoutFragment(url))
            best = *it;
    }
    m_syncingContents = true;
    if (best) {
        m_contents->setCurrentItem(best);
        m_contents->scrollToItem(best);
    } else {
        // A page with no entry leaves nothing selected.
        m_contents->clearSelection();
    }
    m_syncingContents = false;
}

bool HelpWindow::find(const QString &text, bool backwards)
{
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward
                                                     : QTextDocument::FindFlags();
    // The browser searches from its cursor and selects the match it finds.
    bool found = m_browser->find(text, flags);
    if (!found) {
        // Start again from the other end of the page.
        QTextCursor cursor = m_browser->textCursor();
        // Wraps around: a forward search starts again from the top, a backward one from the end.
        cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(cursor);
        found = m_browser->find(text, flags);
    }
    // The red "Introuvable" is shown only when the text is nowhere in the page.
    m_searchState->setText(found ? QString() : QStringLiteral("Introuvable"));
    m_searchState->setStyleSheet(found ? QString() : QStringLiteral("color: #b00000;"));
    return found;
}

void HelpWindow::findFromField(bool backwards)
{
    find(m_search->text(), backwards);
}

void HelpWindow::setZoom(int steps)
{
    // The browser zooms by the difference between the old and new steps: going from 3 to 0 zooms
    // out 3 steps. At 12, another zoom in is clamped to 12 and does nothing.
    steps = std::clamp(steps, -kZoomLimit, kZoomLimit);
    if (steps > m_zoom)
        m_browser->zoomIn(steps - m_zoom);
    else if (steps < m_zoom)
        m_browser->zoomOut(m_zoom - steps);
    m_zoom = steps;
}

void HelpWindow::print(QPrinter *printer) const
{
    m_browser->document()->print(printer);
}

void HelpWindow::setPrinterSetUp(HelpPrinterSetUp *setUp)
{
    // Null goes back to the default set-up. The pointer is only stored here and never deleted.
    m_printerSetUp = setUp ? setUp : &m_defaultPrinterSetUp;
}

QString HelpWindow::suggestedPdfName() const
{
    // The page's file name with .pdf, in the home folder: qrc:/help/guide/tableau.html gives
    // tableau.pdf.
    return QDir::home().filePath(QFileInfo(currentPage().path()).completeBaseName() +
                                 QStringLiteral(".pdf"));
}

void HelpWindow::printPage()
{
    QPrinter printer(QPrinter::HighResolution);
    // False means the user cancelled, and nothing is printed.
    if (!m_printerSetUp->setUp(printer, this, suggestedPdfName()))
        return;
    print(&printer);
    reportPrinterFailure(printer);
}

void HelpWindow::saveAsPdf()
{
    const QString name = PrinterSetUp::askPdfFile(this, QStringLiteral("Enregistrer la page en PDF"),
                                                  suggestedPdfName());
    // An empty name means the user cancelled.
    if (name.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(name);
    print(&printer);
    reportPrinterFailure(printer);
}

void HelpWindow::reportPrinterFailure(const QPrinter &printer)
{
    // Only the printer's Error state is reported; any other state shows nothing.
    if (printer.printerState() != QPrinter::Error)
        return;
    // No output file means a real printer was used, so the message points at it instead of at a
    // file.
    const QString where = printer.outputFileName().isEmpty()
                              ? QStringLiteral("Vérifier l'imprimante.")
                              : QStringLiteral("Vérifier le dossier et le nom du fichier :\n") +
                                    QDir::toNativeSeparators(printer.outputFileName());
    QMessageBox::critical(this, QStringLiteral("Impression impossible"),
                          QStringLiteral("La page n'a pas pu être imprimée.\n") + where);
}
