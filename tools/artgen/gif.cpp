// Animated GIFs of the menu: one shared palette for all frames, palette entry 0
// transparent, endless loop.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <vector>

#include "art.h"
#include "table/gif_writer.h"

namespace artgen {

QByteArray AnimatedGif(const std::vector<QImage>& frames, int delayCentiseconds) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    const std::vector<int> delays(frames.size(), delayCentiseconds);
    if (!rovan::table::WriteGif(out, frames, delays, rovan::table::GifAlpha::Transparent)) return {};
    return bytes;
}

}  // namespace artgen
