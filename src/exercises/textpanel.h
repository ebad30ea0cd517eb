#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class RichTextBox;

// The lower right of the main window: the rich-text panel `supertext`, the file box
// `fich` above it and the exercise tab `BTEXO` over the left end of `fich`. The main
// window places the panel at designedPosition. At start-up and whenever an exercise is
// closed the panel shows the welcome text (textaccueil); while an exercise is open it
// shows the statement or the correction, and `fich` names the exercise file.
class TextPanel : public QWidget
{
    Q_OBJECT
public:
    // Place of the panel's top-left corner (that of `fich`) in the main window.
    static constexpr QPoint designedPosition{424, 320};

    explicit TextPanel(QWidget *parent = nullptr);

    // Writes the welcome text into the panel, read-only.
    void textaccueil();

    QLineEdit *fich = nullptr;
    RichTextBox *supertext = nullptr;
    QLabel *BTEXO = nullptr;

    // 1 when the panel's text changed while a file is named in `fich`.
    qint16 textemodif = 0;

    // Writes a text into the main window's hint line; set by the main window.
    std::function<void(const QString &)> hint;
    // Run by a click on BTEXO (the exercise menu pops up); set by whoever owns the menu.
    std::function<void()> exerciseTabClicked;

    // The hint shown while the pointer is over BTEXO.
    static QString exerciseTabHint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fichChanged();
    void supertextChanged();
};
