// Animated GIF writing with giflib: one shared palette for all frames, palette
// entry 0 transparent, endless loop.
#include <QByteArray>
#include <QImage>
#include <cstring>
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

QByteArray AnimatedGif(const std::vector<QImage>& frames, int delayCentiseconds) {
    if (frames.empty()) return {};
    const int w = frames.front().width(), h = frames.front().height();
    // One palette for the whole film: quantise all frames stacked, opaque over black,
    // then keep index 0 free for transparency.
    QImage stack(w, h * static_cast<int>(frames.size()), QImage::Format_RGB32);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (int y = 0; y < h; ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(frames[i].constScanLine(y));
            QRgb* dst = reinterpret_cast<QRgb*>(stack.scanLine(static_cast<int>(i) * h + y));
            for (int x = 0; x < w; ++x) dst[x] = qAlpha(src[x]) < 128 ? qRgb(0, 0, 0) : (src[x] | 0xFF000000u);
        }
    }
    QVector<QRgb> palette = stack.convertToFormat(QImage::Format_Indexed8, Qt::AutoColor | Qt::DiffuseDither).colorTable();
    if (palette.size() > 255) palette.resize(255);
    palette.prepend(qRgb(0, 0, 0));  // transparent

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
    const QVector<QRgb> body(palette.begin() + 1, palette.end());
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
        const QImage opaque = frame.convertToFormat(QImage::Format_RGB32)
                                  .convertToFormat(QImage::Format_Indexed8, body, Qt::DiffuseDither);
        for (int y = 0; y < h && ok; ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            const uchar* idx = opaque.constScanLine(y);
            for (int x = 0; x < w; ++x)
                line[static_cast<std::size_t>(x)] = qAlpha(src[x]) < 128 ? 0 : static_cast<GifPixelType>(idx[x] + 1);
            ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok ? bytes : QByteArray();
}

}  // namespace artgen
