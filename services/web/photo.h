#pragma once

// Account photos: whatever picture the player uploads is decoded and written
// again as a JPEG of bounded size, so the service never stores or serves the
// uploaded bytes themselves.

#include <QByteArray>

namespace rovan::services {

// The largest upload accepted, in bytes.
constexpr qint64 MaxPhotoUpload = 512 * 1024;
// The largest picture decoded, in pixels per side; larger ones are refused
// before any pixel is decoded.
constexpr int MaxPhotoSide = 4000;
// The stored photo fits in this square.
constexpr int StoredPhotoSide = 256;

// The re-encoded JPEG, or empty when `upload` is not a picture we accept.
QByteArray ReencodePhoto(const QByteArray& upload);

}  // namespace rovan::services
