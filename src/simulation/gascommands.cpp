/*
 * Builds the pressure-hold submenu and the typed-value action, and keeps the submenu's check marks
 * in step with the model. Each hold action calls the model's setPressureHold with its own mode.
 * The model's pressureHoldChanged signal then drives showMode, so a hold that the model ends by
 * itself is shown as well.
 */
#include "simulation/gascommands.h"

#include "simulation/gasmodel.h"
#include "simulation/setvaluedialog.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

GasCommands::GasCommands(GasModel *model, QWidget *window)
    : QObject(window), m_model(model), m_window(window)
{
    using PressureHold::Mode;
    m_holdMenu = new QMenu(QStringLiteral("Maintenir la pression constante"), window);
    m_holdMenu->setObjectName(QStringLiteral("pressionConstanteMenu"));
    m_group = new QActionGroup(this);
    // Exclusive: checking one mode unchecks the others, so showMode only needs to check the active
    // one.
    m_group->setExclusive(true);
    auto addMode = [this](const char *name, const QString &text, const QString &tip,
                          const QKeySequence &key, Mode mode) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setShortcut(key);
        // WindowShortcut lets the key work from any widget of the window once the window holds the
        // action.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setStatusTip(tip);
        action->setToolTip(tip);
        m_group->addAction(action);
        m_holdMenu->addAction(action);
        // Triggered, not toggled: choosing the active mode again ends it.
        connect(action, &QAction::triggered, this, [this, mode]() {
            // Clicking the checked action leaves it checked in an exclusive group; the model then
            // turns the repeated mode into Off, and showMode moves the check to Mode simple.
            m_model->setPressureHold(mode);
            showMode();
        });
        return action;
    };
    m_volume = addMode("volumeSuit", QStringLiteral("Le volume suit"),
                       QStringLiteral("Le piston se déplace pour garder la pression quand la "
                                      "température ou la quantité de matière change"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), Mode::VolumeFollows);
    m_temperature =
        addMode("temperatureSuit", QStringLiteral("La température suit"),
                QStringLiteral("Le thermomètre se règle pour garder la pression quand le "
                               "volume ou la quantité de matière change"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), Mode::TemperatureFollows);
    m_holdMenu->addSeparator();
    // Mode simple has no shortcut, and setPressureHold with Off ends any hold.
    m_plain = addMode("modeSimple", QStringLiteral("Mode simple"),
                      QStringLiteral("Rien n'est maintenu: la pression dépend des autres "
                                     "paramètres"),
                      QKeySequence(), Mode::Off);

    m_setValue = new QAction(QStringLiteral("Régler une valeur…"), this);
    m_setValue->setObjectName(QStringLiteral("reglerValeur"));
    m_setValue->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_setValue->setShortcutContext(Qt::WindowShortcut);
    m_setValue->setStatusTip(
        QStringLiteral("Taper la valeur du volume, de la température ou de la quantité de "
                       "matière"));
    connect(m_setValue, &QAction::triggered, this,
            [this]() { SetValueDialog::run(m_model, m_window); });

    connect(m_model, &GasModel::pressureHoldChanged, this, &GasCommands::showMode);
    // Sets the first check mark from the model's current mode.
    showMode();
}

QList<QAction *> GasCommands::actions() const
{
    // m_plain is left out because it has no shortcut to register.
    return {m_volume, m_temperature, m_setValue};
}

void GasCommands::showMode()
{
    using PressureHold::Mode;
    switch (m_model->pressureHold()) {
    case Mode::VolumeFollows:
        m_volume->setChecked(true);
        break;
    case Mode::TemperatureFollows:
        m_temperature->setChecked(true);
        break;
    case Mode::Off:
        m_plain->setChecked(true);
        break;
    }
}
