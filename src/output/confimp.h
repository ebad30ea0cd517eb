#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QToolButton;
class UpDown;
class menuf;

// The print dialog: the current printer, what to print (the whole figure or
// the cylinder alone), centring on the page and the number of copies. The
// copies are one document, a page each, every page rendered afresh.
class confimp : public QDialog
{
    Q_OBJECT
public:
    confimp(menuf *owner, QWidget *mainWindow);

    // The name shown for a printer: its device name, or the PDF file.
    static QString printerDisplayName(const QPrinter &printer);

public slots:
    // Dialog set-up: 20 pixels below the main window's top, the current
    // printer's name in `defaut`.
    void Form_Load();
    void UpDown1_Change();
    void Command2_Click(); // printer setup
    void Command3_Click(); // cancel
    void Command1_Click(); // print

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The controls, each named as its member ("Chec(0)" and "Chec(1)" for
    // the boxes).
    QLabel *Label2 = nullptr;                // "Imprimante:"
    QLineEdit *defaut = nullptr;             // the current printer's name
    QGroupBox *Frame1 = nullptr;             // "Options"
    QRadioButton *Option2 = nullptr;         // "Imprimer tout"
    QRadioButton *Option1 = nullptr;         // "Imprimer uniquement l'enceinte"
    QCheckBox *Chec[2] = {nullptr, nullptr}; // centring, horizontal and vertical
    QLabel *Label3 = nullptr;                // "Nombre d'exemplaires:"
    QLabel *Label4 = nullptr;                // the number of copies
    UpDown *UpDown1 = nullptr;               // 1 ... 40
    QToolButton *Command2 = nullptr;         // "&Imprimantes"
    QToolButton *Command3 = nullptr;         // "&Annuler"
    QToolButton *Command1 = nullptr;         // "&OK"
    QFrame *Frame2 = nullptr;                // the waiting frame, hidden
    QLabel *Label1 = nullptr;                // "Veuillez patienter quelques instants..."
    QLabel *Image2 = nullptr;

    menuf *m_owner;
    QWidget *m_mainWindow;
};
