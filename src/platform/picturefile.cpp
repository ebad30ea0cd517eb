#include "platform/picturefile.h"

#include "platform/commitsavefile.h"
#include "platform/filedialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

namespace {

constexpr int screenDpi = 96; // pixels per inch of the pictures

// The folder of the last picture saved in this session.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

QString startFolder()
{
    if (!lastFolder().isEmpty() && QDir(lastFolder()).exists())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

QString extension(PictureFile::Format format)
{
    return format == PictureFile::Pdf ? QStringLiteral("pdf") : QStringLiteral("png");
}

} // namespace

PictureFile::Format PictureFile::formatOf(const QString &path, Format fallback)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0)
        return Pdf;
    if (suffix.compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0)
        return Png;
    return fallback;
}

QString PictureFile::askPath(QWidget *parent, const QString &suggestedName, Format *format)
{
    QFileDialog dialog(parent, dialogTitle());
    FileDialogs::prepare(dialog);
    dialog.setDirectory(startFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({pngFilter(), pdfFilter()});
    dialog.selectNameFilter(pngFilter());
    // The dialog adds the chosen format's extension to a name typed without
    // one before it asks whether to replace an existing file.
    dialog.setDefaultSuffix(extension(Png));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) {
                         dialog.setDefaultSuffix(extension(filter == pdfFilter() ? Pdf : Png));
                     });
    dialog.selectFile(suggestedName + QStringLiteral(".png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return {};
    // The extension typed names the format; without one, the filter does.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool named = suffix == extension(Png) || suffix == extension(Pdf);
    const Format chosen =
        named ? formatOf(path, Png) : (dialog.selectedNameFilter() == pdfFilter() ? Pdf : Png);
    if (!named)
        path += QLatin1Char('.') + extension(chosen);
    if (format)
        *format = chosen;
    lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

// Pictures are made in memory first (a few hundred kilobytes at most), then
// written in one piece: the disk's answer is then known exactly, and a picture
// that cannot be made never touches the file.
bool PictureFile::writePng(const QImage &image, const QString &path, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        if (error)
            *error = QStringLiteral("image invalide");
        return false;
    }
    buffer.close();
    return saveWholeFile(path, bytes, error);
}

bool PictureFile::writePdf(QSize pixels, const Painter &paint, const QString &path, QString *error)
{
    if (!pixels.isValid() || pixels.isEmpty() || !paint) {
        if (error)
            *error = QStringLiteral("image invalide");
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        // One page of the picture's size, one unit per pixel.
        QPdfWriter writer(&buffer);
        writer.setResolution(screenDpi);
        writer.setPageSize(
            QPageSize(QSizeF(pixels.width() * 72.0 / screenDpi, pixels.height() * 72.0 / screenDpi),
                      QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setCreator(QStringLiteral("Veruruzi Zuziva"));
        QPainter p;
        if (p.begin(&writer)) {
            // Pictures go into the file as they are, never as JPEG: a figure's
            // colours and thin lines stay exact.
            p.setRenderHint(QPainter::LosslessImageRendering, true);
            // Page sizes are whole points: the picture is stretched by a
            // fraction of a pixel to fill the page exactly.
            const QSizeF page = writer.pageLayout().fullRectPoints().size() * (screenDpi / 72.0);
            p.scale(page.width() / pixels.width(), page.height() / pixels.height());
            paint(p);
            painted = p.end();
        }
    }
    buffer.close();
    if (!painted || bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("le document PDF n'a pas pu être composé");
        return false;
    }
    return saveWholeFile(path, bytes, error);
}

PictureFile::Painter PictureFile::imagePainter(const QImage &image)
{
    return [image](QPainter &p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setRenderHint(QPainter::LosslessImageRendering, true);
        p.drawImage(QPoint(0, 0), image);
    };
}

QString PictureFile::failureMessage(const QString &path, const QString &error)
{
    QString text = QStringLiteral("L'image n'a pas pu être enregistrée dans « %1 »")
                       .arg(QDir::toNativeSeparators(path));
    if (!error.isEmpty())
        text += QStringLiteral(" (%1)").arg(error);
    return text + QStringLiteral(".\nUn fichier qui portait déjà ce nom n'a pas été modifié.");
}

QString PictureFile::save(QWidget *parent, const QImage &image, const QString &suggestedName,
                          const Painter &vector)
{
    if (image.isNull())
        return {};
    Format format = Png;
    const QString path = askPath(parent, suggestedName, &format);
    if (path.isEmpty())
        return {};
    QString error;
    const bool written =
        format == Pdf ? writePdf(image.size(), vector ? vector : imagePainter(image), path, &error)
                      : writePng(image, path, &error);
    if (!written) {
        QMessageBox::critical(parent, dialogTitle(), failureMessage(path, error));
        return {};
    }
    return path;
}
