/*
 * Turns an uploaded picture into a fresh JPEG: the byte size and the dimensions read from the
 * header are checked before any pixel is decoded, then the image is shrunk to fit the stored
 * square and written at quality 85. Any refusal or failure yields an empty array.
 */
#include "web/photo.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace rovan::services {

QByteArray ReencodePhoto(const QByteArray& upload) {
    if (upload.isEmpty() || upload.size() > MaxPhotoUpload) return {};
    QBuffer in;
    in.setData(upload);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    // Only the formats a photo comes in; the reader's guess from the content decides.
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png" && format != "gif" && format != "bmp") return {};
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPhotoSide || size.height() > MaxPhotoSide) return {};
    // Applies the file's orientation metadata while decoding, so the pixels themselves come out
    // upright.
    reader.setAutoTransform(true);
    QImage image;
    if (!reader.read(&image) || image.isNull()) return {};
    if (image.width() > StoredPhotoSide || image.height() > StoredPhotoSide)
        image = image.scaled(StoredPhotoSide, StoredPhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGB32);
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(85);
    if (!writer.write(image)) return {};
    return jpeg;
}

}  // namespace rovan::services
