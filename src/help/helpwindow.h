#pragma once

#include "help/helpcontents.h"
#include "help/helpprintersetup.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPrinter;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The help window: the contents of both books on the left, the page on the
// right, with back and forward, a search within the page, zoom and
// printing. Not modal: the program goes on while it is open. Its title
// names the book of the page it shows. The controls' object names: the
// contents "contents", the page "browser", the buttons "back", "forward",
// "print" and "pdf", the search field "search" and its state "searchState".
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows a page (a qrc:/help/ address, with or without a section).
    void showPage(const QUrl &url);
    QUrl currentPage() const;
    HelpContents::Book currentBook() const;

    // Looks for a text in the page from the current place, forwards or
    // backwards, starting again from the other end when it is not found
    // before it; selects it. False when the page does not hold it.
    bool find(const QString &text, bool backwards = false);

    // Prints the page shown.
    void print(QPrinter *printer) const;

    // Zoom steps from the designed size (0), in points of the text.
    int zoom() const { return m_zoom; }
    void setZoom(int steps);

    // Who asks where to print (the print dialog, or a PDF file on a machine
    // without printer); null restores the dialogs. Not owned.
    void setPrinterSetUp(HelpPrinterSetUp *setUp);

public slots:
    void printPage();
    void saveAsPdf();

private:
    QToolButton *addButton(const QString &text, const QString &tip, const QKeySequence &key);
    void fillContents();
    void pageChanged(const QUrl &url);
    void findFromField(bool backwards);
    void reportPrinterFailure(const QPrinter &printer);
    // The current page's name as a PDF file in the home folder.
    QString suggestedPdfName() const;

    QTreeWidget *m_contents = nullptr;
    QTextBrowser *m_browser = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_searchState = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    int m_zoom = 0;
    bool m_syncingContents = false;
    HelpPrinterSetUp m_defaultPrinterSetUp;
    HelpPrinterSetUp *m_printerSetUp = &m_defaultPrinterSetUp;
};
