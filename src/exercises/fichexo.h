#pragma once

#include <QDialog>

class ExerciseMenu;
class FileBrowser;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The exercise browser: lists of drives, folders and exercise files on the left, and
// the preview of the selected exercise (title, difficulty, corrected or not, notions)
// on the right. It covers the main window while it is open. Its controls are found by
// their object names (the difficulty markers are Image4_0, Image4_1, Image4_2).
class Fichexo : public QDialog
{
    Q_OBJECT
public:
    explicit Fichexo(ExerciseMenu *menu);

    // The exercise file shown in `fichierexo`, with "/" separators.
    QString exercisePath() const { return m_exercisePath; }

public slots:
    // Previews the exercise named in `fichierexo`.
    void apercu();
    // A click on a file of the list.
    void File1_Click(const QString &name);
    // Opens the previewed exercise (the open image, a double-click, the Enter key).
    void ouvreur_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void paintTitleBand();

    ExerciseMenu *m_menu;
    QString m_exercisePath;
    bool m_activated = false;

    QWidget *tito = nullptr;
    QToolButton *ouvreur = nullptr;
    QToolButton *Image5 = nullptr;
    QLineEdit *fichierexo = nullptr;
    QFrame *Frame1 = nullptr;
    FileBrowser *m_browser = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *intratro = nullptr;
    QLabel *titratexo = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Image4[3] = {};
    QLabel *Imagalu = nullptr;
    QLabel *Imagenoir = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QFrame *Frame2 = nullptr;
};
