#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPrinter;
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

    // 1 when the panel's text changed while a file is named in `fich`.
    qint16 textemodif() const { return m_textemodif; }
    // What `fich` shows (the exercise file, or "Texte: " and a free text's file).
    QString fich() const;
    bool isTextReadOnly() const;
    // Where the exercise menu pops up: under the tab, in global coordinates.
    QPoint exerciseMenuPosition() const;

    // Replaces the text by the rich-text file at `path`; on failure the text stays and
    // `error` tells why.
    bool loadText(const QString &path, QString *error);
    // Saves the text as a rich-text file; on failure `error` tells why, in French.
    bool saveText(const QString &path, QString *error = nullptr);
    // Prints the text (only the selection when text is selected).
    void printText(QPrinter *printer) const;

    // The hint shown while the pointer is over BTEXO.
    static QString exerciseTabHint();

public slots:
    // Writes the welcome text into the panel, read-only.
    void textaccueil();
    void setTextemodif(qint16 value);
    void setFich(const QString &text);
    void setTextReadOnly(bool readOnly);

signals:
    // A text for the main window's hint line.
    void hint(const QString &text);
    // A left click on BTEXO (the exercise menu pops up).
    void exerciseTabClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fichChanged();
    void supertextChanged();

    QLineEdit *m_fich = nullptr;
    RichTextBox *m_supertext = nullptr;
    QLabel *m_BTEXO = nullptr;
    qint16 m_textemodif = 0;
};
