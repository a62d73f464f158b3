/*
 * Collects table pictures in memory and hands them to a worker thread that encodes them with
 * WriteGif into a temporary file, renamed into place only when every step succeeded. Start clears
 * and arms the recorder, AddFrame fills it, and Finish or Cancel ends it; Finish swaps the frames
 * out, so the next Start begins empty while the worker still writes.
 */
#include "table/gif_recorder.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>

#include "table/gif_writer.h"

namespace rovan::table {

bool WriteAnimatedGif(const QString& path, const std::vector<QImage>& frames, const std::vector<int>& delaysMs) {
    if (frames.empty() || delaysMs.size() != frames.size()) return false;
    std::vector<int> delaysCs;
    // Milliseconds to hundredths, rounded: 1000 gives 100, 14 gives 1, and 4 is raised to 1.
    for (int ms : delaysMs) delaysCs.push_back(std::max(1, (ms + 5) / 10));
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ok = ok && WriteGif(file, frames, delaysCs, GifAlpha::Opaque);
    ok = ok && file.flush();
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    if (ok) {
        // The old file is removed first, as QFile::rename does not replace an existing target.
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
    // Converted so the comparison with the last frame is not thrown off by a different image
    // format.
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
    // The frames and delays are moved into the closure, so the worker owns its own data; Written
    // is emitted back through a queued call on this object.
    Worker = QThread::create([this, path, frames = std::move(frames), delays = std::move(delays)] {
        const bool ok = WriteAnimatedGif(path, frames, delays);
        QMetaObject::invokeMethod(
            this, [this, path, ok] { emit Written(path, ok); }, Qt::QueuedConnection);
    });
    Worker->start(QThread::LowPriority);
    return path;
}

}  // namespace rovan::table
