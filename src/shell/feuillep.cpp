#include "shell/feuillep.h"

#include "calculator/machine.h"
#include "config/chargeconfig.h"
#include "config/enregistrer.h"
#include "config/ouvrir.h"
#include "exercises/exercisefile.h"
#include "exercises/exercisemenu.h"
#include "exercises/textpanel.h"
#include "graph/grapheur.h"
#include "help/helplauncher.h"
#include "output/menuf.h"
#include "shell/aboutwindow.h"
#include "shell/design.h"
#include "shell/mainconfigtarget.h"
#include "shell/measuresview.h"
#include "shell/prompts.h"
#include "shell/toolbaricons.h"
#include "simulation/gascommands.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"
#include "table/columncommands.h"
#include "table/tablepanel.h"
#include "table/valuetable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QShortcutEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

const QString kStartHint =
    QStringLiteral("Vous pouvez modifier les paramètres,\nouvrir une configuration ou un exercice");

// The controls inside `container` that Tab reaches, in the window's order.
QList<QWidget *> tabStops(QWidget *container)
{
    QList<QWidget *> stops;
    for (QWidget *w = container->nextInFocusChain(); w != container; w = w->nextInFocusChain())
        if (container->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            stops << w;
    return stops;
}

} // namespace

feuilleP::feuilleP(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Veruruzi Zuziva"));
    setWindowIcon(ToolbarIcons::application());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(Design::size());
    m_design = new QWidget(this);
    m_design->setObjectName(QStringLiteral("design"));
    m_design->setFixedSize(Design::size());
    m_gas = new GasModel(this);
    m_simulation = new SimulationView(m_gas, m_design);
    m_simulation->move(0, 0);
    m_simulation->installEventFilter(this);
    QMenu *windowMenu = AboutWindow::offerFrom(this);
    // The commands on the gas, first in the window's menu, and their keys.
    auto *gasCommands = new GasCommands(m_gas, this);
    QAction *firstItem = windowMenu->actions().value(0);
    windowMenu->insertMenu(firstItem, gasCommands->holdMenu());
    windowMenu->insertAction(firstItem, gasCommands->setValue());
    addActions(gasCommands->actions());
    // The live view of the measurements.
    m_measuresAction = new QAction(QStringLiteral("Vue des mesures"), this);
    m_measuresAction->setObjectName(QStringLiteral("measuresAction"));
    m_measuresAction->setCheckable(true);
    m_measuresAction->setShortcut(QKeySequence(Qt::Key_F9));
    m_measuresAction->setShortcutContext(Qt::WindowShortcut);
    m_measuresAction->setStatusTip(
        QStringLiteral("Les grandeurs en grand et le graphique des mesures relevées"));
    addAction(m_measuresAction); // F9 anywhere in the window
    windowMenu->insertAction(firstItem, m_measuresAction);
    windowMenu->insertSeparator(firstItem);
    connect(m_measuresAction, &QAction::toggled, this, &feuilleP::montrerMesures);

    m_defaultPrompts = std::make_unique<Prompts>();
    m_prompts = m_defaultPrompts.get();

    // The toolbar: one action per command, attached to its button.
    QAction *ouvrirAction = makeCommand("Command2", QStringLiteral("&Ouvrir"), 0, 89,
                                  QStringLiteral("Retrouver une configuration"),
                                  QStringLiteral("Retrouver une situation enregistrée"),
                                  ToolbarIcons::ouvrir());
    QAction *enregistrerAction = makeCommand(
        "Command11", QStringLiteral("&Enregistrer"), 88, 89,
        QStringLiteral("Enregistrer les paramètres"),
        QStringLiteral("Enregistrer les paramètres actuels"), ToolbarIcons::enregistrer());
    QAction *copier = makeCommand(
        "Command4", QStringLiteral("Co&pier"), 176, 89,
        QStringLiteral("Placer l'image dans le presse-papiers"),
        QStringLiteral("Placer l'image dans le presse-papiers puis coller depuis Word, Paint..."),
        ToolbarIcons::copier());
    QAction *imprimerAction = makeCommand(
        "Command10", QStringLiteral("&Imprimer"), 264, 89, QStringLiteral("Imprimer l'image"),
        QStringLiteral("Configurer l'imprimante et imprimer l'image"), ToolbarIcons::imprimer());
    QAction *tableau = makeCommand("Check1", QStringLiteral("&Tableau"), 352, 89,
                                   QStringLiteral("Afficher / cacher le tableau"),
                                   QStringLiteral("Pour afficher ou cacher le tableau de valeurs"),
                                   ToolbarIcons::tableau());
    tableau->setCheckable(true);
    QAction *calculatriceAction = makeCommand(
        "Command8", QStringLiteral("&Calculatrice"), 440, 89, QStringLiteral("Machine à calculer"),
        QStringLiteral("Activer la machine à calculer"), ToolbarIcons::calculatrice());
    QAction *cours = makeCommand(
        "Command9", QStringLiteral("&Voir le cours"), 528, 89, QStringLiteral("Aide théorique"),
        QStringLiteral("Accéder directement à une partie du cours du manuel"),
        ToolbarIcons::cours());
    QAction *aideAction = makeCommand(
        "Command7", QStringLiteral("&Aide"), 616, 89,
        QStringLiteral("Aide pour utiliser cette application"),
        QStringLiteral("Si vous rencontrez une difficulté avec cette application"),
        ToolbarIcons::aide());
    QAction *fermer = makeCommand(
        "Command1", QStringLiteral("&Fermer"), 704, 97, QStringLiteral("Quitter cette application"),
        QStringLiteral("Pour retrouver le module principal et quitter cette application"),
        ToolbarIcons::fermer());
    m_copyButton = findChild<QToolButton *>(QStringLiteral("Command4"));

    connect(ouvrirAction, &QAction::triggered, this, &feuilleP::ouvrirConfiguration);
    connect(enregistrerAction, &QAction::triggered, this, &feuilleP::enregistrerConfiguration);
    connect(copier, &QAction::triggered, this, &feuilleP::montrerMenuCopie);
    connect(imprimerAction, &QAction::triggered, this, &feuilleP::imprimer);
    connect(tableau, &QAction::toggled, this, &feuilleP::montrerTableau);
    // Shown by the user ("&Tableau", Alt+T), the table takes the keyboard.
    connect(tableau, &QAction::triggered, this, [this](bool shown) {
        if (shown && m_frame4)
            m_frame4->focusGrid();
    });
    // Ctrl+R with the table hidden shows it, then records the measurement
    // (while it is shown, the table's own Ctrl+R does).
    m_releverCache = new QAction(this);
    m_releverCache->setObjectName(QStringLiteral("releverCache"));
    m_releverCache->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_releverCache->setShortcutContext(Qt::WindowShortcut);
    addAction(m_releverCache);
    connect(m_releverCache, &QAction::triggered, this, [this, tableau]() {
        tableau->setChecked(true);
        if (m_frame4 && m_frame4->isVisible())
            m_frame4->releverAction()->trigger();
    });
    connect(calculatriceAction, &QAction::triggered, this, &feuilleP::calculatrice);
    connect(cours, &QAction::triggered, this, &feuilleP::voirLeCours);
    connect(aideAction, &QAction::triggered, this, &feuilleP::aide);
    connect(fermer, &QAction::triggered, this, &QWidget::close);
    HelpLauncher::instance().enableF1(); // F1: the guide's page of what has the focus

    assemble();
    Form_Load();
    orderTabs();
}

feuilleP::~feuilleP()
{
    // The exercise menu lets go of the text panel when it goes: it must go
    // first, while the panel is still there.
    delete m_exercises;
    m_exercises = nullptr;
    m_simulation->stopTimer();
}

QList<QAction *> feuilleP::toolbarActions() const
{
    return m_actions;
}

void feuilleP::setPrompts(Prompts *prompts)
{
    m_prompts = prompts ? prompts : m_defaultPrompts.get();
}

void feuilleP::ouvrirConfiguration()
{
    const QString before = m_cheminfich;
    ouvrir::montrer(*m_config, m_cheminfich, this);
    if (m_cheminfich != before)
        m_cheminfichFromExercise = false;
}

void feuilleP::enregistrerConfiguration()
{
    // A configuration that came from an exercise is proposed in the user's own folder.
    const QString before = m_cheminfich;
    enregistrer::montrer(*m_config, m_cheminfich, this, m_cheminfichFromExercise);
    if (m_cheminfich != before)
        m_cheminfichFromExercise = false;
}

void feuilleP::montrerMenuCopie()
{
    copyWindow()->Command4_Click(QCursor::pos());
}

void feuilleP::imprimer()
{
    copyWindow()->Command10_Click();
}

void feuilleP::montrerTableau(bool shown)
{
    // The value table, hidden until "&Tableau" is checked.
    if (m_releverCache)
        m_releverCache->setEnabled(!shown);
    if (!shown && !m_frame4)
        return;
    ensureTablePanel();
    // The keyboard in the table goes back to "&Tableau" when it hides.
    QWidget *focus = QApplication::focusWidget();
    if (!shown && focus && m_frame4->isAncestorOf(focus))
        if (auto *check = findChild<QToolButton *>(QStringLiteral("Check1")))
            check->setFocus(Qt::OtherFocusReason);
    m_frame4->setVisible(shown);
    if (shown)
        m_frame4->raise(); // over the text panel while it is shown
}

void feuilleP::calculatrice()
{
    Machine::openFree(this);
}

// A course or help file beside the program opens in the desktop's viewer;
// without one (or without a viewer) the program's own pages do.
void feuilleP::voirLeCours()
{
    if (!openProgramFile(QStringLiteral("Voirlecours.chm")))
        HelpLauncher::instance().showCourse(this);
}

void feuilleP::aide()
{
    if (!openProgramFile(QStringLiteral("ZAD.hlp")))
        HelpLauncher::instance().showGuide(this);
}

bool feuilleP::openProgramFile(const QString &name)
{
    const QString path = programFile(name);
    return QFileInfo::exists(path) && m_prompts->openDocument(path);
}

void feuilleP::assemble()
{
    SimulationView *sim = m_simulation;

    m_table = new ValueTable(this);

    // The text panel with its welcome text, and the exercises.
    m_textPanel = new TextPanel(m_design);
    m_textPanel->move(TextPanel::designedPosition);
    connect(m_textPanel, &TextPanel::hint, sim, &SimulationView::setHint);
    m_exercises = new ExerciseMenu(m_textPanel, this);

    // Configurations.
    m_config = std::make_unique<MainConfigTarget>(m_gas, m_table, this);
    m_exercises->setUnsavedTableData([this] { return m_table->holdsUnsavedData(); });
    connect(m_exercises, &ExerciseMenu::configurationChosen, this, [this](const QString &path) {
        m_cheminfich = path;
        m_cheminfichFromExercise = true;
        chargeconfig(*m_config, m_cheminfich, this);
    });

    // Long hints need three lines in the hint line's 33 pixels.
    sim->setHintPointSize(7);

    // The toolbar stays above the drawing area and the panels.
    for (QToolButton *b : m_design->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        b->raise();
}

void feuilleP::ensureTablePanel()
{
    if (m_frame4)
        return;
    m_frame4 = new TablePanel(m_table, m_design);
    m_frame4->setGeometry(TablePanel::designGeometry());
    connect(m_frame4, &TablePanel::hintRequested, this,
            [this](const QString &text) { m_simulation->setHint(text); });
    m_frame4->hide();
    connect(m_frame4, &TablePanel::fermtabTriggered, this,
            [this]() { m_actions.at(4)->setChecked(false); });
    connect(m_frame4, &TablePanel::repgrapheTriggered, this, &feuilleP::montrerGraphique);
    // "Relever la mesure" (Ctrl+R): the gas's measurement into the table.
    connect(m_frame4, &TablePanel::releverRequested, this,
            [this]() { m_frame4->recordMeasurement(m_gas->measurement()); });
    m_columns = new ColumnCommands(m_table, this, this);
    connect(m_columns, &ColumnCommands::calculatorRequested, this, [this](int col, bool recalcule) {
        Machine::openForColumn(this, m_table, col, recalcule);
    });
    m_columns->connectMenu(m_frame4);
    orderTabs();
}

void feuilleP::orderTabs()
{
    // Tab goes through the toolbar, the figure (piston, thermometer and its
    // scroll bar, amount slider, valves), the table and the text panel.
    QList<QToolButton *> buttons = m_design->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(),
              [](const QToolButton *a, const QToolButton *b) { return a->x() < b->x(); });
    QList<QWidget *> chain(buttons.begin(), buttons.end());
    chain += tabStops(m_simulation); // the figure's controls in the order it gives them
    if (m_frame4)
        chain += tabStops(m_frame4);
    chain += tabStops(m_textPanel);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void feuilleP::ensureCopyWindow()
{
    if (m_menuf)
        return;
    ensureTablePanel();
    m_menuf = new menuf(m_simulation, m_table, m_frame4, this);
}

menuf *feuilleP::copyWindow()
{
    ensureCopyWindow();
    return m_menuf;
}

bool feuilleP::openFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("P04")) {
        m_cheminfich = QFileInfo(path).absoluteFilePath();
        m_cheminfichFromExercise = false;
        chargeconfig(*m_config, m_cheminfich, this);
        return true;
    }
    if (suffix == QLatin1String("E04")) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // An exercise is corrected when it names a correction text or a
        // correction configuration.
        ExerciseFile file;
        bool corrected = false;
        if (file.open(absolute)) {
            for (int record : {ExerciseFile::Correction, ExerciseFile::CorrectionConfiguration}) {
                QString text;
                if (file.read(record, text) && !ExerciseFile::isBlank(text))
                    corrected = true;
            }
        }
        file.close();
        m_exercises->setDossierexo(QFileInfo(absolute).absolutePath() + QLatin1Char('/'));
        m_exercises->openExercise(absolute, corrected);
        return true;
    }
    return false;
}

QAction *feuilleP::makeCommand(const char *name, const QString &caption, int left, int width,
                               const QString &tip, const QString &hint, const QIcon &icon)
{
    auto *action = new QAction(icon, caption, this);
    action->setObjectName(QLatin1String(name) + QLatin1String("Action"));
    action->setIconText(caption); // the button keeps its mnemonic
    action->setToolTip(tip);
    action->setStatusTip(hint);
    m_actions << action;

    auto *button = new QToolButton(m_design);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(action);
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setGeometry(left, 0, width, 41);
    button->setAutoRaise(false);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    return action;
}

QString feuilleP::programFile(const QString &name)
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name;
}

void feuilleP::hintForButton(QToolButton *button)
{
    const QAction *action = button->defaultAction();
    if (!action)
        return;
    // Right after a copy the hint line keeps the copy message.
    if (button == m_copyButton && m_simulation->hint() == SimulationView::msgcopie())
        return;
    m_simulation->setHint(action->statusTip());
}

bool feuilleP::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        // A toolbar button's access key (Alt+T...) runs its command as the
        // key goes down, as a click does; the button's own handling would
        // hold it down 100 ms first. The press still shows meanwhile.
        auto *button = qobject_cast<QToolButton *>(watched);
        if (button && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            button->setDown(true);
            button->repaint();
            button->click();
            button->update();
            return true;
        }
    }
    if (watched == m_simulation && event->type() == QEvent::Paint && !m_firstFramePainted) {
        // The window is up: make what is hidden now, between two frames.
        m_firstFramePainted = true;
        QTimer::singleShot(0, this, [this]() {
            ensureCopyWindow();
            // The live view comes back as it was left.
            if (QSettings().value(QStringLiteral("affichage/mesures"), false).toBool())
                m_measuresAction->setChecked(true);
        });
    }
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // Right after a copy the copy message stays until the pointer moves:
        // Qt also sends an entry to the button under the pointer when a
        // menu or a dialog closes over it, which is no move of the user's.
        auto *button = qobject_cast<QToolButton *>(watched);
        const bool copyShown = m_simulation->hint() == SimulationView::msgcopie();
        if (button && !(event->type() == QEvent::Enter && copyShown))
            hintForButton(button);
    }
    return QWidget::eventFilter(watched, event);
}

void feuilleP::montrerGraphique()
{
    grapheur window(*m_table, this);
    // The live view follows the columns, ranges and model chosen here.
    connect(&window, &grapheur::choiceChanged, this, [this](const GraphChoice &choice) {
        m_graphChoice = choice;
        if (m_measures)
            m_measures->setChoice(choice);
    });
    window.exec();
}

void feuilleP::montrerMesures(bool shown)
{
    if (shown && !m_measures) {
        m_measures = new MeasuresView(*m_gas, *m_table, m_design);
        m_measures->setChoice(m_graphChoice);
        connect(m_measures, &MeasuresView::closedByUser, this,
                [this]() { m_measuresAction->setChecked(false); });
    }
    if (m_measures)
        m_measures->setShown(shown);
    QSettings().setValue(QStringLiteral("affichage/mesures"), shown);
}

void feuilleP::Form_Load()
{
    SimulationView *sim = m_simulation;
    m_textPanel->textaccueil();
    sim->paintBackground();
    sim->setHint(kStartHint);
    sim->initialiseState();
    sim->placePistonAtStart();
    m_table->efftableau();
    sim->dessinenc();
    sim->majmano();
    sim->startTimer();
}

void feuilleP::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The design in the middle of the room the window has (the top-left
    // corner where the window is smaller).
    m_design->move(std::max(0, (width() - Design::width) / 2),
                   std::max(0, (height() - Design::height) / 2));
}

void feuilleP::paintEvent(QPaintEvent *)
{
    // Around the design, on a window larger than it.
    if (m_design->geometry() == rect())
        return;
    QPainter p(this);
    p.setClipRegion(QRegion(rect()).subtracted(m_design->geometry()));
    p.fillRect(rect(), QColor(64, 64, 64));
}

void feuilleP::closeEvent(QCloseEvent *event)
{
    if (m_textPanel->textemodif() == 1 &&
        !m_prompts->okCancel(this, QStringLiteral("Attention: perte des modifications du texte."),
                             QStringLiteral("Abandon des données?"))) {
        event->ignore();
        return;
    }
    if (!m_prompts->okCancel(this, QStringLiteral("Fermer ce simulateur ?"),
                             QStringLiteral("Fermer"))) {
        event->ignore();
        return;
    }
    emit closing();
    m_simulation->stopTimer();
    event->accept();
    // Every other window goes with the program, without further questions.
    QCoreApplication::quit();
}
