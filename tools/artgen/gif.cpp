// Animated GIF writing with giflib: one shared palette for all frames, palette
// entry 0 transparent, endless loop.
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <gif_lib.h>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

int Append(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

}  // namespace

QByteArray AnimatedGif(const std::vector<QImage>& given, int delayCentiseconds) {
    if (given.empty()) return {};
    std::vector<QImage> frames;
    for (const QImage& f : given) frames.push_back(f.convertToFormat(QImage::Format_ARGB32));
    const int w = frames.front().width(), h = frames.front().height();
    // One palette for the whole film, by popularity: the 255 most frequent colours at
    // five bits a channel (index 0 stays free for transparency); every other colour
    // takes its nearest palette entry.
    std::vector<int> counts(32768, 0);
    auto key = [](QRgb c) { return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3); };
    for (const QImage& frame : frames)
        for (int y = 0; y < h; ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(src[x]) >= 128) ++counts[key(src[x])];
        }
    std::vector<int> order;
    for (int k = 0; k < 32768; ++k)
        if (counts[k] > 0) order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return counts[x] > counts[y]; });
    if (order.size() > 255) order.resize(255);
    QVector<QRgb> palette{qRgb(0, 0, 0)};
    for (int k : order)
        palette.push_back(qRgb(((k >> 10) & 31) * 255 / 31, ((k >> 5) & 31) * 255 / 31, (k & 31) * 255 / 31));
    std::vector<int> nearest(32768, -1);
    auto indexOf = [&](QRgb c) {
        const int k = key(c);
        int& cached = nearest[k];
        if (cached >= 0) return cached;
        const int r = ((k >> 10) & 31) * 255 / 31, g = ((k >> 5) & 31) * 255 / 31, b = (k & 31) * 255 / 31;
        int best = 1, bestDistance = 1 << 30;
        for (int i = 1; i < palette.size(); ++i) {
            const int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
            const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        cached = best;
        return best;
    };

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Append, &error);
    if (!gif) return {};
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        map->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                          static_cast<GifByteType>(qBlue(c))};
    }
    // GIF89a (for the delays, transparency and loop): set before the header is written.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    // Loop for ever.
    const GifByteType loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(w));
    for (const QImage& frame : frames) {
        if (!ok) break;
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_BACKGROUND;
        gcb.UserInputFlag = false;
        gcb.DelayTime = delayCentiseconds;
        gcb.TransparentColor = 0;
        GifByteType ext[4];
        const std::size_t extLength = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extLength), ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        for (int y = 0; y < h && ok; ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < w; ++x) line[x] = qAlpha(src[x]) < 128 ? 0 : static_cast<GifPixelType>(indexOf(src[x]));
            ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok ? bytes : QByteArray();
}

}  // namespace artgen
