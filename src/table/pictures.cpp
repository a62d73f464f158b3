/*
 * Fetches named pictures from the program's Qt resources and keeps them in one program-wide cache.
 * A missing picture is stored as a null image, and a plain placeholder takes its place.
 */
#include "table/pictures.h"

#include <QFile>
#include <QPainter>
#include <algorithm>

#include "resources/art.h"

namespace rovan::table {

void InitProgramResources() {
    // A function-local static runs InitArt exactly once, even when several threads call this at
    // the same time.
    static const bool done = [] {
        rovan::InitArt();
        return true;
    }();
    (void)done;
}

// Costs are kilobytes; a missing picture costs one, so it is looked up once.
PictureCache::PictureCache() { Images.setMaxCost(96 * 1024); }

PictureCache& PictureCache::Program() {
    static PictureCache cache;
    return cache;
}

QImage PictureCache::Find(const QString& key) const {
    const QImage* image = Images.object(key);
    return image ? *image : QImage();
}

void PictureCache::Insert(const QString& key, const QImage& image) {
    // The cache keeps its own heap copy; with a capacity of 96 * 1024 KB, any image under a
    // kilobyte still costs 1.
    Images.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

QImage FindPicture(const QString& name) {
    InitProgramResources();
    PictureCache& cache = PictureCache::Program();
    const QString key = QStringLiteral("source/") + name;
    if (cache.Contains(key)) return cache.Find(key);
    QImage img;
    for (const QString& path :
         {QStringLiteral(":/pictures/%1.png").arg(name), QStringLiteral(":/pictures/%1.jpg").arg(name)}) {
        // PNG is tried before JPG; if both are missing or fail to load, the null image is cached,
        // so the files are not searched again.
        if (QFile::exists(path) && img.load(path)) break;
    }
    cache.Insert(key, img);
    return img;
}

QImage PlaceholderPicture(QSize size) {
    // The size is raised to at least 1 x 1, so an empty fallback size still gives a drawable
    // image.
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
