#pragma once

// Recording a game as an animated GIF: the table hands in a picture at each
// deal, each contract choice and each tick of the recording timer; a picture
// equal to the one before is skipped, and at most 250 are kept. At the end the
// recording is written by a worker thread, so the table never waits for the
// encoder: first under a temporary name, then renamed, so that a game's file
// is complete or absent, never half written.

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QThread;

namespace rovan::table {

// Writes `frames` (all of one size) as a looping animated GIF to `path` through
// "<path>.part"; frame i shows for delaysMs[i] milliseconds (GIF counts in
// hundredths, at least one). False, and no file at `path`, on any failure.
bool WriteAnimatedGif(const QString& path, const std::vector<QImage>& frames, const std::vector<int>& delaysMs);

// The file name of a recording finished at `when`: "2026.12.13-00.05.09.gif".
QString RecordingFileName(const QDateTime& when);

class GifRecorder : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxFrames = 250;
    static constexpr int LastFrameMs = 5000;

    explicit GifRecorder(QObject* parent = nullptr);
    ~GifRecorder() override;  // waits for a file being written

    // Starts a new recording whose frames show `delayMs` each (10..5000).
    void Start(int delayMs);
    bool Recording() const { return On; }
    // Adds a picture; false when it was skipped (same as the last, or full).
    bool AddFrame(const QImage& frame);
    int FrameCount() const { return static_cast<int>(Frames.size()); }

    // Ends the recording and writes it into `folder` (made if missing) under
    // RecordingFileName(when), the last frame showing LastFrameMs. Returns the
    // path it will have, empty when there was nothing to write. The writing
    // runs on a worker; `Written` tells its end.
    QString Finish(const QString& folder, const QDateTime& when);
    // Drops the recording without writing.
    void Cancel();
    // Blocks until the file being written (if any) is done.
    void WaitForWriting();
    bool Writing() const;

signals:
    void Written(const QString& path, bool ok);

private:
    bool On = false;
    int DelayMs = 1000;
    std::vector<QImage> Frames;
    QThread* Worker = nullptr;
};

}  // namespace rovan::table
