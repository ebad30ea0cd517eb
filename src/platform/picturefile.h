#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

// Pictures saved as files: the user names the file in Qt's file dialog
// (PNG or PDF, chosen by the filter or by the extension typed), and the file
// is written atomically: a write that fails leaves whatever file had the
// name as it was, and the user is told.
class PictureFile
{
public:
    enum Format
    {
        Png,
        Pdf
    };

    // Paints the picture, in pixels of the picture, on a PDF page of the
    // picture's size (lines and texts stay lines and texts).
    using Painter = std::function<void(QPainter &)>;

    // Asks for a file name, then writes `image` as PNG, or as a one-page
    // PDF: through `vector` when given, else `image` placed on the page.
    // `suggestedName` is the name proposed, without extension. Returns the
    // path written, or an empty string when the user cancelled or the
    // write failed (a message box has then said why).
    static QString save(QWidget *parent, const QImage &image, const QString &suggestedName,
                        const Painter &vector = {});

    // The file dialog: the chosen path, its extension added when missing,
    // and its format; an empty path when cancelled.
    static QString askPath(QWidget *parent, const QString &suggestedName, Format *format);
    // The format the path's extension names, or `fallback`.
    static Format formatOf(const QString &path, Format fallback);

    // Atomic writes. On failure `error` (when given) receives the reason,
    // and an existing file of that name is left whole.
    static bool writePng(const QImage &image, const QString &path, QString *error = nullptr);
    static bool writePdf(QSize pixels, const Painter &paint, const QString &path,
                         QString *error = nullptr);
    // The page of a pixel picture that has no vector form.
    static Painter imagePainter(const QImage &image);

    // The message shown when `path` could not be written.
    static QString failureMessage(const QString &path, const QString &error);

    static QString dialogTitle() { return QStringLiteral("Enregistrer l'image"); }
    static QString pngFilter() { return QStringLiteral("Image PNG (*.png)"); }
    static QString pdfFilter() { return QStringLiteral("Document PDF (*.pdf)"); }
};
