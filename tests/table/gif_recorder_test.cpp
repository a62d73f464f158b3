// Recording games as animated GIFs: the files are decoded with giflib and
// checked frame by frame; the table records a real game on the offscreen
// platform, and writes nothing with the option off.

#include "table/gif_recorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "table/cards_button.h"
#include "table/session_table.h"
#include "table/table_screen.h"

namespace rovan::table {
namespace {

// Ok stays false when the file cannot be opened or fully read, and the other fields then stay
// empty.
struct Decoded {
    bool Ok = false;
    int Width = 0, Height = 0;
    std::vector<int> DelaysCs;
    std::vector<QRgb> FirstPixels;  // pixel (0, 0) of each frame
};

// DGifSlurp reads every frame into memory. For each frame the function takes the delay from its
// graphics control block and the colour of its first pixel. The block is zero-initialised, so a
// frame without one reports 0.
Decoded Decode(const QString& path) {
    Decoded d;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif) return d;
    if (DGifSlurp(gif) == GIF_OK) {
        d.Ok = true;
        d.Width = gif->SWidth;
        d.Height = gif->SHeight;
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock gcb{};
            DGifSavedExtensionToGCB(gif, i, &gcb);
            d.DelaysCs.push_back(gcb.DelayTime);
            const SavedImage& image = gif->SavedImages[i];
            // A frame's own colour map wins over the global one. RasterBits[0] is the palette
            // index of pixel (0, 0).
            const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
            const GifColorType c = map->Colors[image.RasterBits[0]];
            d.FirstPixels.push_back(qRgb(c.Red, c.Green, c.Blue));
        }
    }
    // The handle is closed whether or not the read succeeded.
    DGifCloseFile(gif, &error);
    return d;
}

// Solid frames let the first pixel stand for the whole picture, and equal colours give identical
// frames.
QImage Filled(QColor colour, QSize size = {40, 30}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// Hidden files are listed too, so a leftover hidden file also fails the checks.
QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

TEST(GifRecorder, WrittenFileDecodesWithItsFramesSizeAndDelays) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.gif"));
    // Delays are given in milliseconds: 1000 becomes 100 hundredths, 15 (1.5 hundredths) rounds to
    // 2, and 5000 becomes 500.
    ASSERT_TRUE(WriteAnimatedGif(path, {Filled(Qt::red), Filled(Qt::blue), Filled(Qt::white)}, {1000, 15, 5000}));
    const Decoded d = Decode(path);
    ASSERT_TRUE(d.Ok);
    EXPECT_EQ(d.Width, 40);
    EXPECT_EQ(d.Height, 30);
    // Hundredths of a second, rounded; never 0 (which browsers play as fast as they can).
    EXPECT_EQ(d.DelaysCs, std::vector<int>({100, 2, 500}));
    EXPECT_EQ(d.FirstPixels, std::vector<QRgb>({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}));
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"game.gif"}));
}

TEST(GifRecorder, FailureLeavesNoFileAtAll) {
    QTemporaryDir dir;
    // Frames of different sizes, no frames, and a folder that cannot exist.
    EXPECT_FALSE(WriteAnimatedGif(dir.filePath(QStringLiteral("a.gif")), {Filled(Qt::red), Filled(Qt::red, {10, 10})},
                                  {100, 100}));
    EXPECT_FALSE(WriteAnimatedGif(dir.filePath(QStringLiteral("b.gif")), {}, {}));
    EXPECT_FALSE(WriteAnimatedGif(dir.filePath(QStringLiteral("missing/c.gif")), {Filled(Qt::red)}, {100}));
    EXPECT_TRUE(FilesIn(dir.path()).isEmpty()) << FilesIn(dir.path()).join(',').toStdString();
}

// 260 frames are offered. The repeated red one is dropped, and the distinct colours after it are
// cut off at MaxFrames, which the decoded file shows as 250. Start(40) makes the first delay 4
// hundredths, and the last frame is held for 500.
TEST(GifRecorder, SkipsRepeatsKeeps250AndEndsOnFiveSeconds) {
    QTemporaryDir dir;
    GifRecorder recorder;
    recorder.Start(40);
    EXPECT_TRUE(recorder.AddFrame(Filled(Qt::red)));
    EXPECT_FALSE(recorder.AddFrame(Filled(Qt::red)));  // the same picture again
    for (int i = 1; i < 260; ++i) recorder.AddFrame(Filled(QColor(i % 256, i / 256 * 50, 0)));
    EXPECT_EQ(recorder.FrameCount(), GifRecorder::MaxFrames);
    QSignalSpy written(&recorder, &GifRecorder::Written);
    const QDateTime when(QDate(2026, 12, 13), QTime(0, 5, 9));
    const QString folder = dir.filePath(QStringLiteral("GIFGame"));
    // Finish names the file after the given time and creates the missing folder. Recording is
    // already false on return. WaitForWriting waits for the write, and Written then reports
    // success in its second argument.
    const QString path = recorder.Finish(folder, when);
    EXPECT_EQ(path, QDir(folder).filePath(QStringLiteral("2026.12.13-00.05.09.gif")));
    EXPECT_FALSE(recorder.Recording());
    recorder.WaitForWriting();
    // The signal may already have come during WaitForWriting, so a timed-out wait passes if the
    // spy holds it.
    EXPECT_TRUE(written.wait(5000) || !written.isEmpty());
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.first().at(1).toBool());
    const Decoded d = Decode(path);
    ASSERT_TRUE(d.Ok);
    ASSERT_EQ(d.DelaysCs.size(), 250u);
    EXPECT_EQ(d.DelaysCs.front(), 4);
    EXPECT_EQ(d.DelaysCs.back(), 500);
    EXPECT_EQ(FilesIn(folder), QStringList({"2026.12.13-00.05.09.gif"}));
    // Nothing recorded, nothing written.
    recorder.Start(100);
    EXPECT_TRUE(recorder.Finish(folder, when.addSecs(1)).isEmpty());
}

// A game on the table with the option on and off; it is left by the menu's
// "quit", which writes the recording like "Exit to menu".
void PlayAndQuit(bool record, const QString& folder, int& frames) {
    SessionTable played{11};
    TableOptions o;
    o.SoundOn = false;
    o.GifSave = record;
    // 20 ms becomes the 2 hundredths checked as the first delay below.
    o.GifDelay = 20;
    o.RecordFolder = folder;
    played.Screen.SetOptions(o);
    played.Screen.SetInstantPlay(true);
    played.Screen.show();
    played.Start({"Tester", 0, 0, 0.0}, GuestSlot, {});
    played.Screen.ContinueButton()->click();
    QElapsedTimer guard;
    guard.start();
    while (guard.elapsed() < 400) QTest::qWait(20);  // the deal's frame and the timer's
    frames = played.Screen.RecordedFrames();
    // Abandoning ends the recording. WaitForRecording lets the file be finished before anyone
    // looks for it.
    played.Session.AbandonGame();
    played.Screen.WaitForRecording();
}

TEST(TableRecording, OnWritesTheGameOffWritesNothing) {
    QTemporaryDir dir;
    const QString off = dir.filePath(QStringLiteral("off"));
    int frames = -1;
    PlayAndQuit(false, off, frames);
    // With the option off, no frames are kept and the folder is never created.
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(QDir(off).exists());

    const QString on = dir.filePath(QStringLiteral("on"));
    PlayAndQuit(true, on, frames);
    EXPECT_GE(frames, 1);
    const QStringList files = FilesIn(on);
    ASSERT_EQ(files.size(), 1) << files.join(',').toStdString();
    EXPECT_TRUE(files.first().endsWith(QStringLiteral(".gif")));
    const Decoded d = Decode(QDir(on).filePath(files.first()));
    ASSERT_TRUE(d.Ok);
    EXPECT_EQ(d.Width, 760);
    EXPECT_EQ(d.Height, 500);
    EXPECT_EQ(static_cast<int>(d.DelaysCs.size()), frames);
    EXPECT_EQ(d.DelaysCs.back(), 500);
    // A one-frame file has only the final 500 delay, so the first delay is checked only when there
    // are more frames.
    if (frames > 1) {
        EXPECT_EQ(d.DelaysCs.front(), 2);
    }
}

}  // namespace
}  // namespace rovan::table
