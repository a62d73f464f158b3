#include "table/gif_recorder.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <gif_lib.h>

namespace rovan::table {

namespace {

// One palette for the whole film: the 256 most frequent colours at five bits a
// channel; every other colour takes its nearest entry. A recorded table has
// few colours (cloth, cards, panels), so this keeps them true.
struct Palette {
    std::vector<QRgb> Colours;
    std::vector<int> Nearest = std::vector<int>(32768, -1);

    static int Key(QRgb c) { return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3); }

    explicit Palette(const std::vector<QImage>& frames) {
        std::vector<int> counts(32768, 0);
        for (const QImage& f : frames)
            for (int y = 0; y < f.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(f.constScanLine(y));
                for (int x = 0; x < f.width(); ++x) ++counts[static_cast<std::size_t>(Key(row[x]))];
            }
        std::vector<int> order;
        for (int k = 0; k < 32768; ++k)
            if (counts[static_cast<std::size_t>(k)] > 0) order.push_back(k);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
        });
        if (order.size() > 256) order.resize(256);
        for (int k : order)
            Colours.push_back(qRgb(((k >> 10) & 31) * 255 / 31, ((k >> 5) & 31) * 255 / 31, (k & 31) * 255 / 31));
        if (Colours.empty()) Colours.push_back(qRgb(0, 0, 0));
    }

    int IndexOf(QRgb c) {
        const int k = Key(c);
        int& cached = Nearest[static_cast<std::size_t>(k)];
        if (cached >= 0) return cached;
        const int r = ((k >> 10) & 31) * 255 / 31, g = ((k >> 5) & 31) * 255 / 31, b = (k & 31) * 255 / 31;
        int best = 0, bestDistance = 1 << 30;
        for (std::size_t i = 0; i < Colours.size(); ++i) {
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

}  // namespace

bool WriteAnimatedGif(const QString& path, const std::vector<QImage>& given, const std::vector<int>& delaysMs) {
    if (given.empty() || delaysMs.size() != given.size()) return false;
    std::vector<QImage> frames;
    for (const QImage& f : given) frames.push_back(f.convertToFormat(QImage::Format_RGB32));
    const int w = frames.front().width(), h = frames.front().height();
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return false;
    for (const QImage& f : frames)
        if (f.size() != frames.front().size()) return false;
    Palette palette(frames);

    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(part).constData(), false, &error);
    if (!gif) return false;
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        const QRgb c =
            i < static_cast<int>(palette.Colours.size()) ? palette.Colours[static_cast<std::size_t>(i)] : qRgb(0, 0, 0);
        map->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                          static_cast<GifByteType>(qBlue(c))};
    }
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    const GifByteType loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(w));
    for (std::size_t i = 0; i < frames.size() && ok; ++i) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.DelayTime = std::max(1, (delaysMs[i] + 5) / 10);
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const std::size_t extLength = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extLength), ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        for (int y = 0; y < h && ok; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(frames[i].constScanLine(y));
            for (int x = 0; x < w; ++x)
                line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(palette.IndexOf(src[x]));
            ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (ok) {
        QFile::remove(path);
        ok = QFile::rename(part, path);
    }
    if (!ok) QFile::remove(part);
    return ok;
}

QString RecordingFileName(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy.MM.dd-hh.mm.ss")) + QStringLiteral(".gif");
}

GifRecorder::GifRecorder(QObject* parent) : QObject(parent) {}

GifRecorder::~GifRecorder() { WaitForWriting(); }

void GifRecorder::Start(int delayMs) {
    Frames.clear();
    DelayMs = std::clamp(delayMs, 10, 5000);
    On = true;
}

bool GifRecorder::AddFrame(const QImage& frame) {
    if (!On || frame.isNull() || FrameCount() >= MaxFrames) return false;
    const QImage f = frame.convertToFormat(QImage::Format_RGB32);
    if (!Frames.empty() && Frames.back() == f) return false;
    Frames.push_back(f);
    return true;
}

void GifRecorder::Cancel() {
    On = false;
    Frames.clear();
}

bool GifRecorder::Writing() const { return Worker && !Worker->isFinished(); }

void GifRecorder::WaitForWriting() {
    if (!Worker) return;
    Worker->wait();
    delete Worker;
    Worker = nullptr;
}

QString GifRecorder::Finish(const QString& folder, const QDateTime& when) {
    On = false;
    if (Frames.empty()) return {};
    // One file at a time: a game that ends while the previous is still being
    // written waits for it here (seconds at most, and only back to back).
    WaitForWriting();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(RecordingFileName(when));
    std::vector<int> delays(Frames.size(), DelayMs);
    delays.back() = LastFrameMs;
    std::vector<QImage> frames;
    frames.swap(Frames);
    Worker = QThread::create([this, path, frames = std::move(frames), delays = std::move(delays)] {
        const bool ok = WriteAnimatedGif(path, frames, delays);
        QMetaObject::invokeMethod(
            this, [this, path, ok] { emit Written(path, ok); }, Qt::QueuedConnection);
    });
    Worker->start(QThread::LowPriority);
    return path;
}

}  // namespace rovan::table
