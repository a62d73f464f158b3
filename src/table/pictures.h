#pragma once

// The program's own pictures by name, and a neutral placeholder for a name
// that is missing, so that no caller ever has to check for a null picture.

#include <QCache>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace rovan::table {

// Makes sure the compiled-in resources are registered (safe to call often).
void InitProgramResources();

// The program's one cache of pictures: source pictures by name, pictures
// resampled to a size, recoloured button caps, each under a key that says
// which. It is bounded by the bytes it holds (the least recently used go
// first; a full set of large-window pictures is about 40 MB) and emptied
// whenever a graphics pack is registered or dropped, since a pack may bring
// pictures under names the cache already holds.
class PictureCache {
public:
    static PictureCache& Program();
    // A null image when the key is not held.
    QImage Find(const QString& key) const;
    bool Contains(const QString& key) const { return Images.contains(key); }
    void Insert(const QString& key, const QImage& image);
    void Clear() { Images.clear(); }
    qsizetype Count() const { return Images.count(); }

private:
    PictureCache();
    QCache<QString, QImage> Images;
};

// ":/pictures/<name>.png" (or a picture of a loaded pack under the same
// name); a null image when there is none.
QImage FindPicture(const QString& name);
// The picture, or a neutral placeholder of `fallbackSize` when it is missing.
QImage Picture(const QString& name, QSize fallbackSize = QSize(32, 32));
QPixmap PicturePixmap(const QString& name, QSize fallbackSize = QSize(32, 32));
// A quiet grey-green placeholder with a thin frame.
QImage PlaceholderPicture(QSize size);

}  // namespace rovan::table
