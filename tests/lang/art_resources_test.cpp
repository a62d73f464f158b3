/*
 * Checks that the images, cursors, animations and sounds in the Qt resource tree have the sizes
 * and file formats the program expects. Pictures are checked by loading them with QImage, GIF and
 * WAV files by reading their raw bytes. The custom main calls rovan::InitArt before any test runs,
 * so every ":/" path is read only after that call.
 */
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#include "resources/art.h"

namespace {

// A missing or unreadable resource gives a null image, whose size matches none of the expected
// sizes, so the check fails.
QSize SizeOf(const QString& path) { return QImage(path).size(); }

// Four suit codes times nine rank codes gives 36 faces, each needed in a small 69 by 94 form and a
// large 146 by 198 form.
TEST(ArtResources, EveryFaceInBothForms) {
    const char* suits[] = {"CH", "BU", "KR", "PI"};
    const char* ranks[] = {"06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
    for (const char* s : suits) {
        for (const char* r : ranks) {
            const QString name = QString(s) + r;
            EXPECT_EQ(SizeOf(":/faces/small/" + name + ".png"), QSize(69, 94)) << name.toStdString();
            EXPECT_EQ(SizeOf(":/faces/large/" + name + ".png"), QSize(146, 198)) << name.toStdString();
        }
    }
}

TEST(ArtResources, LargeFacesHaveTransparentCorners) {
    const QImage face(":/faces/large/CH4K.png");
    ASSERT_FALSE(face.isNull());
    // The first and last pixels of the 146 by 198 image must be fully transparent, and its centre,
    // (73, 99), fully opaque.
    EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(face.pixel(145, 197)), 0);
    EXPECT_EQ(qAlpha(face.pixel(73, 99)), 255);
}

TEST(ArtResources, NamedPicturesHaveTheirSizes) {
    struct Case {
        const char* Name;
        int Width, Height;
    };
    // Each entry gives the width and height the picture with this name must have.
    const Case cases[] = {
        {"FonG", 760, 500},      {"FonGB", 1520, 1000},     {"GIFBackGr", 760, 500}, {"TabloSm", 155, 95},
        {"TabloBg", 310, 190},   {"Ob01Mo", 69, 94},        {"Ob07SuB", 146, 198},   {"Cher", 20, 20},
        {"PikiB", 40, 40},       {"SPYellow", 160, 20},     {"SPBlueB", 320, 40},    {"RamkaABSm", 110, 160},
        {"RamkaABBg", 220, 320}, {"NOCH", 24, 24},          {"NOCHB", 30, 30},       {"Marker1", 20, 30},
        {"Marker2", 30, 20},     {"Hand_Up", 40, 60},       {"Hand_Right", 60, 40},  {"GTimerR", 48, 48},
        {"GTimerY", 48, 48},     {"R29_L", 8, 29},          {"R29_R", 8, 29},        {"R44_2", 16, 44},
        {"R59_L", 17, 59},       {"Q29_L", 8, 29},          {"Q59_2", 16, 59},       {"GFree", 2, 2},
        {"GTitle", 600, 180},    {"TitleScreen", 760, 500}, {"CapEng", 400, 70},     {"CapRus", 400, 70},
        {"Elite", 350, 40},      {"Net__", 350, 40},        {"PngMenu1", 160, 200},  {"PngMenu2", 160, 200},
        {"SvLeft", 100, 200},    {"SvRight", 100, 200},     {"Flame0", 20, 30},      {"Flame5", 20, 30},
        {"GClockBG", 115, 64},   {"GBClock0", 18, 34},      {"GBClockP", 6, 16},     {"GRClock9", 18, 40},
        {"GNClockM", 18, 40},    {"GMEDAL03", 28, 28},      {"Account48", 48, 48},   {"GVoks128", 128, 128},
        {"GOrderOpen", 24, 24},  {"GOrderUsed", 24, 24},    {"GTour", 48, 48},       {"GMedal", 60, 80},
        {"GPlace01", 24, 24},    {"GPlace10", 24, 24},      {"GHelp", 48, 48},       {"FlagOEng", 24, 16},
        {"FlagORus", 24, 16},    {"FlagOCze", 24, 16},      {"FlagOJap", 24, 16},    {"FlagOKor", 24, 16},
    };
    // The name is printed on failure, because one loop covers every picture.
    for (const Case& c : cases) {
        EXPECT_EQ(SizeOf(QString(":/pictures/") + c.Name + ".png"), QSize(c.Width, c.Height)) << c.Name;
    }
}

// The glossy caps continue the middle's rows: where the cap is fully inside the
// button, its colour is the middle's colour of the same row.
TEST(ArtResources, ButtonCapsMeetTheMiddle) {
    // Each button height has a left cap and a middle strip.
    for (const char* h : {"29", "44", "59"}) {
        const QImage left(QString(":/pictures/R%1_L.png").arg(h));
        const QImage middle(QString(":/pictures/R%1_2.png").arg(h));
        ASSERT_FALSE(left.isNull());
        ASSERT_EQ(left.height(), middle.height());
        // Samples a row three quarters of the way down. For height 29 that is 87 / 4 = 21 with
        // integer division.
        const int y = left.height() * 3 / 4;
        // Setting the alpha byte to full on both pixels compares colour only, since the cap's last
        // column may be partly transparent.
        EXPECT_EQ(left.pixel(left.width() - 1, y) | 0xFF000000u, middle.pixel(0, y) | 0xFF000000u) << h;
        EXPECT_EQ(qAlpha(left.pixel(0, 0)), 0) << h;  // the rounded end is transparent
    }
}

TEST(ArtResources, CursorsAndAnimations) {
    // Every cursor image must be 32 by 32.
    for (const char* name : {"CURARROW", "CURHAND", "CURWAIT", "CUREDIT"})
        EXPECT_EQ(SizeOf(QString(":/cursors/") + name + ".png"), QSize(32, 32)) << name;
    for (const char* name : {"GifMenu1", "GifMenu2", "GEndBest", "GEndGood", "GEndBads"}) {
        QFile gif(QString(":/pictures/") + name + ".gif");
        ASSERT_TRUE(gif.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = gif.readAll();
        // Checks the GIF89a header, the NETSCAPE2.0 application extension that carries the loop
        // count, and the ";" trailer byte.
        EXPECT_TRUE(bytes.startsWith("GIF89a")) << name;
        EXPECT_TRUE(bytes.contains("NETSCAPE2.0")) << name;  // loops
        EXPECT_TRUE(bytes.endsWith(";")) << name;
    }
}

// Each sound must be a plain WAV file with a 44-byte header and the data chunk right after it.
TEST(ArtResources, SoundsArePcmWaves) {
    const char* names[] = {"WOpenFo", "WWrongs", "WToMenK", "WTasoKo", "WHodsDo", "WKoGood", "WKoBads",
                           "WFiBest", "WFiGood", "WFiBads", "STimerA", "STimerB", "WKoGutX"};
    for (const char* name : names) {
        QFile wav(QString(":/sounds/") + name + ".wav");
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly)) << name;
        const QByteArray b = wav.readAll();
        ASSERT_GT(b.size(), 44) << name;
        EXPECT_TRUE(b.startsWith("RIFF")) << name;
        // "WAVE" and the "fmt " chunk id must follow at byte 8, right after the RIFF size field.
        EXPECT_EQ(b.mid(8, 8), QByteArray("WAVEfmt ")) << name;
        // With that layout, the data chunk's little-endian size field sits at byte 40, and the
        // header plus the data must make up the whole file.
        const auto dataSize = qFromLittleEndian<quint32>(b.constData() + 40);
        EXPECT_EQ(dataSize + 44, static_cast<quint32>(b.size())) << name;
        // Not silent: some sample reaches a tenth of full scale.
        int peak = 0;
        // Reads 16-bit little-endian samples from byte 44. The bound i + 1 < size skips a final
        // odd byte.
        for (qsizetype i = 44; i + 1 < b.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(qFromLittleEndian<qint16>(b.constData() + i))));
        // 3276 is a tenth of 32767, the largest 16-bit sample.
        EXPECT_GT(peak, 3276) << name;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before the test framework is set up and before any test reads a resource.
    rovan::InitArt();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
