#include "pictures.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace {

QPixmap placeholder(const QString &name, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::darkBlue);
    p.drawRect(1, 1, size.width() - 3, size.height() - 3);
    p.drawText(pixmap.rect(), Qt::AlignCenter, name.left(2).toUpper());
    return pixmap;
}

// Grey levels of the picture, lighter, with the transparent parts kept.
QPixmap greyed(const QPixmap &pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap Picture(const QString &Name, QSize Size)
{
    const QString path = QStringLiteral(":/pictures/%1.xpm").arg(Name);
    if (!QFile::exists(path)) {
        return placeholder(Name, Size);
    }
    // Read as XPM and nothing else: left to guess, the reader would load
    // every image-format plugin to ask it first.
    QImageReader reader(path, "xpm");
    reader.setAutoDetectImageFormat(false);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setMask(pixmap.createMaskFromColor(QColor::fromRgb(TransparentColour), Qt::MaskInColor));
    return pixmap;
}

QIcon ToolbarIcon(const QString &Name, bool Greyed)
{
    const QPixmap normal = Picture(Name, QSize(22, 22));
    QIcon icon(normal);
    if (Greyed) {
        icon.addPixmap(greyed(normal), QIcon::Disabled);
    }
    return icon;
}

QIcon ProgramIcon()
{
    return QIcon(Picture(QStringLiteral("program"), QSize(32, 32)));
}
