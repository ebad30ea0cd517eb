#pragma once

#include <QObject>

class GasModel;
class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The commands on the gas that the window's context menu and the keyboard
// offer beside the figure's own controls:
// - "Maintenir la pression constante", a submenu of three exclusive
//   choices: "Le volume suit" (Ctrl+Maj+V), "La température suit"
//   (Ctrl+Maj+T) and "Mode simple"; choosing the active mode again ends it;
// - "Régler une valeur…" (Ctrl+E), which opens the dialog to type a value.
// The window adds the actions to itself so that their shortcuts work.
class GasCommands : public QObject
{
    Q_OBJECT
public:
    // `window` parents the menu and the dialog.
    GasCommands(GasModel *model, QWidget *window);

    QMenu *holdMenu() const { return m_holdMenu; }
    QAction *volumeFollows() const { return m_volume; }
    QAction *temperatureFollows() const { return m_temperature; }
    QAction *plainMode() const { return m_plain; }
    QAction *setValue() const { return m_setValue; }
    // Every action with a shortcut.
    QList<QAction *> actions() const;

private:
    void showMode();

    GasModel *m_model;
    QWidget *m_window;
    QMenu *m_holdMenu = nullptr;
    QActionGroup *m_group = nullptr;
    QAction *m_volume = nullptr;
    QAction *m_temperature = nullptr;
    QAction *m_plain = nullptr;
    QAction *m_setValue = nullptr;
};
