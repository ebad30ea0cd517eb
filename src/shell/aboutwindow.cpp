/*
 * Builds the "À propos" dialog and the context menu that opens it. The constructor stacks the
 * name, version, description and Qt build labels beside a 64-pixel icon, above a right-aligned OK
 * button. offerFrom gives any window a menu owned by that window, shown where its background is
 * right-clicked. Each time the menu's entry is chosen, it opens a fresh modal dialog.
 */
#include "shell/aboutwindow.h"

#include "shell/toolbaricons.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("À propos"));
    // Clears only the context-help flag from the dialog's default title bar flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *icon = new QLabel(this);
    icon->setPixmap(ToolbarIcons::application().pixmap(64, 64));

    m_title = new QLabel(QStringLiteral("Veruruzi Zuziva"), this);
    QFont big = m_title->font();
    big.setPointSize(14);
    big.setBold(true);
    m_title->setFont(big);
    m_title->setObjectName(QStringLiteral("title"));
    // Shows the version set on the application object when the dialog is built.
    m_version = new QLabel(
        QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion()), this);
    m_version->setObjectName(QStringLiteral("version"));
    auto *what = new QLabel(
        QStringLiteral("Simulateur d'un gaz parfait : pression, volume, température et "
                       "quantité de matière, avec tableau de valeurs, calculatrice et "
                       "graphique."),
        this);
    what->setWordWrap(true);
    auto *built = new QLabel(QStringLiteral("Construit avec Qt %1.").arg(QString::fromLatin1(qVersion())),
                             this);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    // As the default button, OK also answers Enter anywhere in the dialog.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_version);
    texts->addSpacing(8);
    texts->addWidget(what);
    texts->addWidget(built);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    // Stretch 1 gives the text column all the width the icon does not take.
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The width is fixed and the description wraps, so only the height follows the text.
    setFixedWidth(360);
}

QMenu *AboutWindow::offerFrom(QWidget *window)
{
    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("windowMenu"));
    QAction *about = menu->addAction(QStringLiteral("À propos de Veruruzi Zuziva..."));
    // The dialog lives on the stack: exec() blocks until it closes, then it is destroyed. With
    // `window` as context, the connection goes when the window does.
    QObject::connect(about, &QAction::triggered, window, [window] {
        AboutWindow dialog(window);
        dialog.exec();
    });
    // Without this policy Qt never emits customContextMenuRequested.
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(window, &QWidget::customContextMenuRequested, menu,
                     [window, menu](const QPoint &at) { menu->popup(window->mapToGlobal(at)); });
    return menu;
}
