#include "table/pictures.h"

#include <QFile>
#include <QHash>
#include <QPainter>

#include "resources/art.h"

namespace rovan::table {

void InitProgramResources() {
    static const bool done = [] {
        rovan::InitArt();
        return true;
    }();
    (void)done;
}

QImage FindPicture(const QString& name) {
    InitProgramResources();
    static QHash<QString, QImage> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd()) return *it;
    QImage img;
    for (const QString& path : {QStringLiteral(":/pictures/%1.png").arg(name),
                                QStringLiteral(":/pictures/%1.jpg").arg(name)}) {
        if (QFile::exists(path) && img.load(path)) break;
    }
    cache.insert(name, img);
    return img;
}

QImage PlaceholderPicture(QSize size) {
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0x5f, 0x7a, 0x6a));
    QPainter p(&img);
    p.setPen(QColor(0x3c, 0x4e, 0x44));
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    return img;
}

QImage Picture(const QString& name, QSize fallbackSize) {
    QImage img = FindPicture(name);
    return img.isNull() ? PlaceholderPicture(fallbackSize) : img;
}

QPixmap PicturePixmap(const QString& name, QSize fallbackSize) {
    return QPixmap::fromImage(Picture(name, fallbackSize));
}

}  // namespace rovan::table
