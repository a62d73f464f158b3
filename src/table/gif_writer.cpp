/*
 * Encodes a series of equal-sized frames into one GIF through giflib, writing into a QIODevice via
 * a callback. A Palette is built first from every pixel of every frame, then each row of each
 * frame is mapped to palette indices and written after that frame's graphics control block. In the
 * transparent mode palette entry 0 is kept for pixels under half alpha and is never chosen for a
 * visible pixel.
 */
#include "table/gif_writer.h"

#include <QIODevice>
#include <algorithm>
#include <gif_lib.h>

namespace rovan::table {

namespace {

// The palette by popularity. A recorded table or a drawn film has few colours
// (cloth, cards, panels), so keeping the most frequent ones keeps them true.
struct Palette {
    std::vector<QRgb> Colours;
    int First = 0;  // the first entry a visible pixel may take
    std::vector<int> Nearest = std::vector<int>(32768, -1);

    // Packs the top five bits of each channel into 15 bits: qRgb(200,100,50) gives 25<<10 | 12<<5
    // | 6 = 25990, which maps back to (205,98,49).
    static int Key(QRgb c) { return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3); }
    static bool Clear(QRgb c, GifAlpha alpha) { return alpha == GifAlpha::Transparent && qAlpha(c) < 128; }

    Palette(const std::vector<QImage>& frames, GifAlpha alpha) {
        if (alpha == GifAlpha::Transparent) {
            Colours.push_back(qRgb(0, 0, 0));
            First = 1;
        }
        // Counts are per 15-bit key, so colours that differ only in their low three bits share one
        // bucket.
        std::vector<int> counts(32768, 0);
        for (const QImage& f : frames)
            for (int y = 0; y < f.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(f.constScanLine(y));
                for (int x = 0; x < f.width(); ++x)
                    if (!Clear(row[x], alpha)) ++counts[static_cast<std::size_t>(Key(row[x]))];
            }
        std::vector<int> order;
        for (int k = 0; k < 32768; ++k)
            if (counts[static_cast<std::size_t>(k)] > 0) order.push_back(k);
        // Stable, so equally frequent keys keep ascending key order and the palette comes out the
        // same for the same frames.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
        });
        if (order.size() > static_cast<std::size_t>(256 - First)) order.resize(static_cast<std::size_t>(256 - First));
        for (int k : order)
            Colours.push_back(qRgb(((k >> 10) & 31) * 255 / 31, ((k >> 5) & 31) * 255 / 31, (k & 31) * 255 / 31));
        if (Colours.empty()) Colours.push_back(qRgb(0, 0, 0));
    }

    // Searches only from First, so a visible pixel never takes the transparent entry; the weighted
    // squared distance (3, 4, 2 for red, green, blue) is cached per key, so each bucket is
    // searched once.
    int IndexOf(QRgb c) {
        const int k = Key(c);
        int& cached = Nearest[static_cast<std::size_t>(k)];
        if (cached >= 0) return cached;
        const int r = ((k >> 10) & 31) * 255 / 31, g = ((k >> 5) & 31) * 255 / 31, b = (k & 31) * 255 / 31;
        int best = First, bestDistance = 1 << 30;
        for (std::size_t i = static_cast<std::size_t>(First); i < Colours.size(); ++i) {
            const int dr = qRed(Colours[i]) - r, dg = qGreen(Colours[i]) - g, db = qBlue(Colours[i]) - b;
            const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        cached = best;
        return best;
    }
};

int WriteTo(GifFileType* gif, const GifByteType* data, int length) {
    // Returning 0 on a short write lets the giflib call see that fewer bytes went out than it
    // asked for.
    const qint64 written = static_cast<QIODevice*>(gif->UserData)->write(reinterpret_cast<const char*>(data), length);
    return written == length ? length : 0;
}

}  // namespace

bool WriteGif(QIODevice& out, const std::vector<QImage>& given, const std::vector<int>& delaysCs, GifAlpha alpha) {
    if (given.empty() || delaysCs.size() != given.size()) return false;
    std::vector<QImage> frames;
    const QImage::Format format = alpha == GifAlpha::Transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // ARGB32 rather than premultiplied keeps the colour channels unscaled by alpha for the
    // palette.
    for (const QImage& f : given) frames.push_back(f.convertToFormat(format));
    const int w = frames.front().width(), h = frames.front().height();
    // GIF stores width and height in 16 bits.
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return false;
    for (const QImage& f : frames)
        if (f.size() != frames.front().size()) return false;
    Palette palette(frames, alpha);

    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteTo, &error);
    if (!gif) return false;
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    // Entries past the palette's length are padded with black so the map holds 256 colours.
    for (int i = 0; i < 256; ++i) {
        const QRgb c =
            i < static_cast<int>(palette.Colours.size()) ? palette.Colours[static_cast<std::size_t>(i)] : qRgb(0, 0, 0);
        map->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                          static_cast<GifByteType>(qBlue(c))};
    }
    // GIF89a (for the delays, transparency and loop): set before the header is written.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    // Loop for ever.
    const GifByteType loop[] = {1, 0, 0};
    // The application block's data is a sub-block id of 1, then a little-endian loop count where 0
    // means endless.
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(w));
    for (std::size_t i = 0; i < frames.size() && ok; ++i) {
        GraphicsControlBlock gcb{};
        if (alpha == GifAlpha::Transparent) {
            // Restoring to background before the next frame lets the clear pixels of a later frame
            // show nothing instead of the earlier frame.
            gcb.DisposalMode = DISPOSE_BACKGROUND;
            gcb.TransparentColor = 0;
        } else {
            gcb.DisposalMode = DISPOSE_DO_NOT;
            gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        }
        gcb.DelayTime = delaysCs[i];
        GifByteType ext[4];
        const std::size_t extLength = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extLength), ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        for (int y = 0; y < h && ok; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(frames[i].constScanLine(y));
            for (int x = 0; x < w; ++x)
                line[static_cast<std::size_t>(x)] =
                    Palette::Clear(src[x], alpha) ? 0 : static_cast<GifPixelType>(palette.IndexOf(src[x]));
            ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    // Closed even after a failure, which frees the giflib handle; a failed close also makes the
    // result false.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok;
}

}  // namespace rovan::table
