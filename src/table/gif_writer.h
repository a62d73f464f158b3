#pragma once

// Animated GIFs with giflib, for the table's game recordings and for the
// pictures the build draws: GIF89a, endless loop, one palette for the whole
// film.

#include <QImage>
#include <vector>

class QIODevice;

namespace rovan::table {

// Opaque: every pixel is drawn, the palette has 256 colours and each frame
// stays under the next. Transparent: a pixel under half alpha is clear,
// palette entry 0 is kept for it (255 colours left) and each frame is cleared
// before the next.
enum class GifAlpha { Opaque, Transparent };

// Writes `frames` (all of one size, at most 65535 a side) to `out` as a
// looping animated GIF; frame i shows for delaysCs[i] hundredths of a second.
// The palette holds the most frequent colours at five bits a channel; every
// other colour takes its nearest entry. False on a bad argument or a failed
// write (`out` may then hold part of a file).
bool WriteGif(QIODevice& out, const std::vector<QImage>& frames, const std::vector<int>& delaysCs, GifAlpha alpha);

}  // namespace rovan::table
