#include "calculator/keypictures.h"

// The pictures are files of the program's resources (at global scope: the
// resource's initialiser is declared where it is called).
static void loadKeyPictures()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(calculator);
        return true;
    }();
    (void)loaded;
}

namespace {

QString fileName(KeyPicture picture)
{
    switch (picture) {
    case KeyPicture::None:
        break;
    case KeyPicture::ExpX:
        return QStringLiteral("expx");
    case KeyPicture::TenX:
        return QStringLiteral("tenx");
    case KeyPicture::XPowY:
        return QStringLiteral("xpowy");
    case KeyPicture::XSquared:
        return QStringLiteral("xsquared");
    case KeyPicture::SquareRoot:
        return QStringLiteral("squareroot");
    case KeyPicture::Division:
        return QStringLiteral("division");
    case KeyPicture::Backspace:
        return QStringLiteral("backspace");
    case KeyPicture::Pi:
        return QStringLiteral("pi");
    }
    return QString();
}

} // namespace

QImage keyPicture(KeyPicture picture, QSize size)
{
    const QString name = fileName(picture);
    if (name.isEmpty() || size.isEmpty())
        return QImage();
    loadKeyPictures();
    // Each picture is drawn for 30 x 18 pixels, and for the narrower keys'
    // sizes where they have one; any other size is scaled from 30 x 18.
    QImage image(
        QStringLiteral(":/calculator/%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
    if (image.isNull()) {
        image = QImage(QStringLiteral(":/calculator/%1.png").arg(name));
        if (image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
