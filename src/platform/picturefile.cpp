#include "platform/picturefile.h"

#include "platform/commitsavefile.h"
#include "platform/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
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

// Ends a save: the written file replaces the old one, or on `failure` (or a
// failed flush or commit) the old one stays whole and `error` tells why.
bool finish(QSaveFile &file, bool failure, const QString &reason, QString *error)
{
    if (failure) {
        // A write of the picture that the disk refused tells its own reason.
        QString diskReason;
        if (file.error() != QFileDevice::NoError) {
            commitSaveFile(file, &diskReason);
        } else {
            file.cancelWriting();
            file.commit(); // removes the temporary file
        }
        if (error)
            *error = diskReason.isEmpty() ? reason : diskReason;
        return false;
    }
    return commitSaveFile(file, error);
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

bool PictureFile::writePng(const QImage &image, const QString &path, QString *error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("image invalide");
        return false;
    }
    QSaveFile file(path);
    if (!openSaveFile(file, error))
        return false;
    const bool failure = image.isNull() || !image.save(&file, "PNG");
    return finish(file, failure, QStringLiteral("image invalide"), error);
}

bool PictureFile::writePdf(QSize pixels, const Painter &paint, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!pixels.isValid() || pixels.isEmpty() || !paint) {
        if (error)
            *error = QStringLiteral("image invalide");
        return false;
    }
    if (!openSaveFile(file, error))
        return false;
    bool painted = false;
    {
        // One page of the picture's size, one unit per pixel.
        QPdfWriter writer(&file);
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
    const bool failure = !painted || file.error() != QFileDevice::NoError;
    return finish(file, failure, QStringLiteral("écriture impossible"), error);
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
