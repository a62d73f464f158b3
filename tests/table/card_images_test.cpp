// The pack loader over real pack files: a Qt binary resource file written
// into a temporary folder by rcc, found beside the program or in its parent.

#include "table/card_images.h"
#include "table/click_effect.h"
#include "table/face_mark.h"
#include "table/sound_player.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace rovan::table {
namespace {

// Packs the files (name in the pack -> contents) into `packPath` with rcc.
bool MakePackFiles(const QString& work, const QString& packPath,
                   const std::vector<std::pair<QString, QByteArray>>& files) {
    QDir(work).mkpath(QStringLiteral("."));
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    for (const auto& [name, bytes] : files) {
        QFile out(QDir(work).filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return false;
        qrc += QStringLiteral("<file alias=\"%1\">%1</file>\n").arg(name);
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    QFile file(QDir(work).filePath(QStringLiteral("pack.qrc")));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(qrc.toUtf8());
    file.close();
    return QProcess::execute(QStringLiteral(ROVAN_RCC),
                             {QStringLiteral("-binary"), file.fileName(), QStringLiteral("-o"), packPath}) == 0;
}

QByteArray Png(const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Writes `pictures` (name -> picture) as PNG files ("<name>.png") into a pack.
bool MakePackOf(const QString& work, const QString& packPath, const std::vector<std::pair<QString, QImage>>& pictures) {
    std::vector<std::pair<QString, QByteArray>> files;
    for (const auto& [name, img] : pictures) files.emplace_back(name + QStringLiteral(".png"), Png(img));
    return MakePackFiles(work, packPath, files);
}

// Writes `pictures` (name -> colour) as plain pictures of `size` into a pack.
bool MakePack(const QString& work, const QString& packPath, const std::vector<std::pair<QString, QColor>>& pictures,
              QSize size) {
    std::vector<std::pair<QString, QImage>> images;
    for (const auto& [name, colour] : pictures) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        images.emplace_back(name, img);
    }
    return MakePackOf(work, packPath, images);
}

struct Folders {
    QTemporaryDir Root;
    QString Program() const { return Root.filePath(QStringLiteral("bin")); }
    Folders() { QDir(Root.path()).mkpath(QStringLiteral("bin")); }
};

TEST(CardImages, WithoutPacksTheOwnDesignLoadsSilently) {
    Folders f;
    CardImages images;
    images.SetPackFolders({f.Program(), f.Root.path()});
    int faceSet = 0, back = 0, design = 0, background = 2, colour = 0;
    QStringList missing;
    EXPECT_TRUE(images.LoadCardFaces(faceSet, back, 1, missing));
    EXPECT_TRUE(images.LoadTableBackground(false, design, background, colour, true, {760, 500}, missing));
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(images.Background().size(), QSize(760, 500));
    EXPECT_FALSE(images.LargeFace(CardCode{'7', Hearts}).isNull());
}

TEST(CardImages, MissingPacksFallBackWithTheirNotice) {
    Folders f;
    CardImages images;
    images.SetPackFolders({f.Program(), f.Root.path()});
    int faceSet = 12, back = 0;
    QStringList missing;
    EXPECT_FALSE(images.LoadCardFaces(faceSet, back, 0, missing));
    EXPECT_EQ(faceSet, 0);
    EXPECT_EQ(missing, QStringList({"VokCards06A.dll"}));

    int design = 1, background = 4, colour = 3;
    missing.clear();
    EXPECT_FALSE(images.LoadTableBackground(true, design, background, colour, false, {990, 650}, missing));
    EXPECT_EQ(design, 0);
    EXPECT_EQ(background, 2);
    EXPECT_EQ(colour, 0);
    EXPECT_EQ(missing, QStringList({"VokCGraph1.dll", "VokBackG03.dll"}));
    EXPECT_EQ(images.Background().size(), QSize(990, 650));
}

// The 32 face names of a set code with a size suffix: courts, pips and aces
// under one code.
std::vector<std::pair<QString, QColor>> FullSet(const QString& code, const QString& suffix, QColor first) {
    std::vector<std::pair<QString, QColor>> faces;
    for (const char* rank : {"07", "08", "09", "10", "2J", "3Q", "4K", "5A"})
        for (const char* suit : {"Ch", "Bu", "Kr", "Pi"})
            faces.emplace_back(QString::fromLatin1(suit) + QString::fromLatin1(rank) + code + suffix,
                               faces.empty() ? first : QColor(Qt::lightGray));
    return faces;
}

TEST(CardImages, PackInTheParentFolderIsFound) {
    Folders f;
    const QString pack = f.Root.filePath(QStringLiteral("VokCards06B.dll"));
    // Set 35 is "Pas"; in card size mode 0 the faces carry the size suffix "B".
    auto pictures = FullSet(QStringLiteral("Pas"), QStringLiteral("B"), QColor(0, 0, 200));
    pictures.emplace_back(QStringLiteral("Ob01Mo"), Qt::green);
    ASSERT_TRUE(MakePack(f.Root.filePath(QStringLiteral("work")), pack, pictures, {146, 198}));
    CardImages images;
    images.SetPackFolders({f.Program(), f.Root.path()});
    EXPECT_EQ(images.FindPack(QStringLiteral("VokCards06B.dll")), QDir::cleanPath(pack));
    int faceSet = 35, back = 0;
    QStringList missing;
    EXPECT_TRUE(images.LoadCardFaces(faceSet, back, 0, missing));
    EXPECT_EQ(faceSet, 35);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(',').toStdString();
    const QImage face = images.LargeFace(CardCode{'7', Hearts});
    ASSERT_EQ(face.size(), QSize(146, 198));
    // Outside the prepared ellipse the pack's picture is as stored; inside it is inverted once.
    EXPECT_EQ(face.pixel(2, 2), qRgb(0, 0, 200));
    EXPECT_EQ(face.pixel(90, 60), qRgb(255, 255, 55));
}

// Installed, the program is <prefix>/bin/rovan-tessel and its packs lie in
// <prefix>/share/rovan-tessel; from the build tree they lie beside it. A pack
// beside the program wins over the installed one.
TEST(CardImages, PacksAreFoundBesideTheProgramAndInTheInstalledDataFolder) {
    Folders f;
    const QString data = QDir(f.Program()).absoluteFilePath(QStringLiteral(ROVAN_DATA_FROM_PROGRAM));
    ASSERT_TRUE(QDir().mkpath(data));
    const auto put = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(put(QDir(data).filePath(QStringLiteral("VokCards06B.rcc"))));
    ASSERT_TRUE(put(QDir(data).filePath(QStringLiteral("VokCards06C.rcc"))));
    ASSERT_TRUE(put(QDir(f.Program()).filePath(QStringLiteral("VokCards06C.dll"))));

    CardImages images;
    images.SetPackFolders(PackFoldersOf(f.Program()));
    EXPECT_EQ(images.FindPack(QStringLiteral("VokCards06B.dll")),
              QDir::cleanPath(QDir(data).filePath(QStringLiteral("VokCards06B.rcc"))));
    EXPECT_EQ(images.FindPack(QStringLiteral("VokCards06C.dll")),
              QDir::cleanPath(QDir(f.Program()).filePath(QStringLiteral("VokCards06C.dll"))));
    EXPECT_EQ(images.FindPack(QStringLiteral("VokCards06A.dll")), QString());
}

// A face with something in every pixel: a gradient with a dark frame.
QImage Drawing(QSize size, int seed) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgb((x * 5 + seed) % 256, (y * 3 + seed * 7) % 256, (x + y + seed * 13) % 256));
    return img;
}

struct PreparedCase {
    const char* Name;
    int FaceSet;
    int Mode;
    QSize Size;
    const char* Pack;
    const char* Code;
    const char* Suffix;
};

class PreparedFaces : public ::testing::TestWithParam<PreparedCase> {};

// The generator stores a face inverted where the loader inverts: after loading,
// every pixel is as drawn, in each size and for wide and narrow sets.
TEST_P(PreparedFaces, LoadExactlyAsDrawn) {
    const PreparedCase& c = GetParam();
    Folders f;
    const bool wide = IsWideFaceSet(c.FaceSet);
    std::vector<std::pair<QString, QImage>> pictures;
    std::vector<QImage> drawn;
    for (const auto& [name, colour] : FullSet(QString::fromLatin1(c.Code), QString::fromLatin1(c.Suffix), Qt::gray)) {
        drawn.push_back(Drawing(c.Size, static_cast<int>(drawn.size())));
        QImage stored = drawn.back();
        InvertFaceMark(stored, c.Mode, wide);
        pictures.emplace_back(name, stored);
    }
    ASSERT_TRUE(MakePackOf(f.Root.filePath(QStringLiteral("work")), f.Program() + QLatin1Char('/') + c.Pack, pictures));
    CardImages images;
    images.SetPackFolders({f.Program()});
    int faceSet = c.FaceSet, back = 0;
    QStringList missing;
    ASSERT_TRUE(images.LoadCardFaces(faceSet, back, c.Mode, missing)) << missing.join(',').toStdString();
    // FullSet's order: rank by rank, each in hearts, diamonds, clubs, spades.
    for (std::size_t i : {std::size_t{0}, std::size_t{13}, std::size_t{31}}) {
        const CardCode card{RankChars[i / 4], SuitChars[i % 4]};
        const QImage loaded = images.LargeFace(card).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(loaded.size(), c.Size);
        EXPECT_EQ(loaded, drawn[i].convertToFormat(QImage::Format_RGB32)) << "face " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(CardImages, PreparedFaces,
                         ::testing::Values(PreparedCase{"small_narrow", 35, 1, {69, 94}, "VokCards06B.dll", "Pas", ""},
                                           PreparedCase{
                                               "large_narrow", 35, 0, {126, 198}, "VokCards06B.dll", "Pas", "B"},
                                           PreparedCase{"large_wide", 3, 2, {146, 198}, "VokCards06A.dll", "Anc", "B"}),
                         [](const ::testing::TestParamInfo<PreparedCase>& p) { return std::string(p.param.Name); });

// A set number the pack has no deck for is absent: the notice names the
// pack and the first picture it lacks, and the built-in set takes over.
TEST(CardImages, ASetThePackLacksStaysAbsentAndSaysSo) {
    Folders f;
    ASSERT_TRUE(MakePack(f.Root.filePath(QStringLiteral("work")), f.Program() + QStringLiteral("/VokCards06A.dll"),
                         FullSet(QStringLiteral("Med"), QStringLiteral("B"), Qt::blue), {146, 198}));
    CardImages images;
    images.SetPackFolders({f.Program()});
    int faceSet = 5, back = 0;
    QStringList missing;
    EXPECT_FALSE(images.LoadCardFaces(faceSet, back, 0, missing));
    EXPECT_EQ(faceSet, 0);
    EXPECT_EQ(missing, QStringList({"VokCards06A.dll/Ch07CelB"}));
    faceSet = 1;
    missing.clear();
    EXPECT_TRUE(images.LoadCardFaces(faceSet, back, 0, missing));
    EXPECT_EQ(faceSet, 1);
}

// Suit icons come with the set: the key colour $C0C0C0 turns transparent, and
// for set 26 the diamond's ground $C3C3C3 touching the corner too.
TEST(CardImages, SuitIconsComeWithTheSet) {
    Folders f;
    std::vector<std::pair<QString, QImage>> pictures;
    for (const auto& [name, colour] : FullSet(QStringLiteral("Epi"), QString(), Qt::white)) {
        QImage face(69, 94, QImage::Format_RGB32);
        face.fill(colour);
        pictures.emplace_back(name, face);
    }
    const auto icon = [](QRgb ground) {
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(ground);
        for (int y = 6; y < 14; ++y)
            for (int x = 6; x < 14; ++x) img.setPixel(x, y, qRgb(200, 0, 0));
        return img;
    };
    pictures.emplace_back(QStringLiteral("CherEpi"), icon(qRgb(0xC0, 0xC0, 0xC0)));
    pictures.emplace_back(QStringLiteral("BubiEpi"), icon(qRgb(0xC3, 0xC3, 0xC3)));
    QImage large(40, 40, QImage::Format_ARGB32);
    large.fill(Qt::red);
    pictures.emplace_back(QStringLiteral("CherEpiB"), large);
    ASSERT_TRUE(MakePackOf(f.Root.filePath(QStringLiteral("work")), f.Program() + QStringLiteral("/VokCards06A.dll"),
                           pictures));
    CardImages images;
    images.SetPackFolders({f.Program()});
    int faceSet = 26, back = 0;
    QStringList missing;
    ASSERT_TRUE(images.LoadCardFaces(faceSet, back, 1, missing));
    for (int suit : {0, 1}) {
        const QImage& small = images.SuitIcon(suit, false);
        ASSERT_EQ(small.size(), QSize(20, 20));
        EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0) << "suit " << suit;
        EXPECT_EQ(small.pixel(10, 10), qRgb(200, 0, 0)) << "suit " << suit;
    }
    EXPECT_EQ(images.SuitIcon(0, true).size(), QSize(40, 40));
    EXPECT_EQ(images.SuitIcon(0, true).pixel(20, 20), qRgb(255, 0, 0));
    // Clubs has no icon in this pack: the program's own stands in.
    EXPECT_FALSE(images.SuitIcon(2, false).isNull());
    // Back to the built-in set: the program's own icons.
    faceSet = 0;
    ASSERT_TRUE(images.LoadCardFaces(faceSet, back, 1, missing));
    EXPECT_NE(images.SuitIcon(0, true).pixel(20, 20), qRgb(255, 0, 0));
}

// A mono 16-bit WAV of `ms` milliseconds of silence at 8000 Hz.
QByteArray Wav(int ms) {
    const quint32 bytes = static_cast<quint32>(ms * 16);
    QByteArray w;
    auto u32 = [&](quint32 v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](quint16 v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    w.append("RIFF");
    u32(36 + bytes);
    w.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    w.append("data");
    u32(bytes);
    w.append(QByteArray(static_cast<int>(bytes), '\0'));
    return w;
}

// The spoken name of a card in the current language comes from the voice
// pack; without the pack, or without that name, nothing plays and no notice.
TEST(SoundPlayer, SpokenNamesComeFromTheVoicePack) {
    Folders f;
    SoundPlayer without;
    EXPECT_FALSE(without.SpeakCard(QString(), QStringLiteral("Ch5A"), 0));

    const QString pack = f.Program() + QStringLiteral("/VokCVoice3.dll");
    ASSERT_TRUE(MakePackFiles(
        f.Root.filePath(QStringLiteral("work")), pack,
        {{QStringLiteral("Ch5AVoiceEng.wav"), Wav(400)}, {QStringLiteral("Pi07VoiceKor.wav"), Wav(300)}}));
    SoundPlayer player;
    player.SetEnabled(false);  // found and measured, not played
    EXPECT_EQ(SoundPlayer::VoicePath(QStringLiteral("Ch5A"), 0), QStringLiteral(":/vokvoice/Ch5AVoiceEng.wav"));
    EXPECT_TRUE(player.SpeakCard(pack, QStringLiteral("Ch5A"), 0));
    EXPECT_EQ(SoundPlayer::WavLengthMs(SoundPlayer::VoicePath(QStringLiteral("Ch5A"), 0)), 400);
    EXPECT_TRUE(player.SpeakCard(QString(), QStringLiteral("Pi07"), 9));  // the pack stays loaded
    EXPECT_FALSE(player.SpeakCard(pack, QStringLiteral("Ch5A"), 1));      // no Russian name in this pack
}

#ifdef ROVAN_PACK_DIR
// The click effect shows over the window only with the purple pack, and its
// overlay goes again after its thirty frames.
TEST(BuiltPacks, ClickEffectNeedsThePackAndEnds) {
    QWidget window;
    window.resize(300, 200);
    window.show();
    Folders f;
    EXPECT_FALSE(ClickEffect(&window, {150, 100}, {f.Program()}));
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
    if (!QFileInfo::exists(QStringLiteral(ROVAN_PACK_DIR "/VokCGraph1.rcc"))) GTEST_SKIP() << "packs not built";
    ASSERT_TRUE(ClickEffect(&window, {150, 100}, {QStringLiteral(ROVAN_PACK_DIR)}));
    const auto overlays = window.findChildren<QWidget*>();
    ASSERT_EQ(overlays.size(), 1);
    EXPECT_EQ(overlays.first()->geometry(), QRect(100, 50, 100, 100));
    EXPECT_TRUE(overlays.first()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QElapsedTimer guard;
    guard.start();
    while (!window.findChildren<QWidget*>().isEmpty() && guard.elapsed() < 3000) QTest::qWait(20);
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}

// The packs the build made: every set the build lists loads in both sizes,
// and its faces look as drawn after the loader's inversion (a seven is mostly
// white paper inside the inverted ellipse, never mostly dark).
TEST(BuiltPacks, EverySetLoadsAndLooksRight) {
    CardImages images;
    images.SetPackFolders({QStringLiteral(ROVAN_PACK_DIR)});
    if (images.FindPack(QStringLiteral("VokCards06A.dll")).isEmpty()) GTEST_SKIP() << "packs not built";
    int loaded = 0;
    for (int set = 1; set <= 47; ++set) {
        for (int mode : {1, 2}) {
            int faceSet = set, back = 0;
            QStringList missing;
            if (!images.LoadCardFaces(faceSet, back, mode, missing)) {
                // An absent set says which picture it lacks.
                ASSERT_EQ(missing.size(), 1) << "set " << set;
                EXPECT_TRUE(missing.first().startsWith(FacePackOf(set) + QLatin1Char('/')))
                    << missing.first().toStdString();
                continue;
            }
            ++loaded;
            // Across the border of the inverted ellipse a right face runs on
            // smoothly; a wrong one jumps to the inverse colour there.
            const QImage face = images.LargeFace(CardCode{'7', Spades}).convertToFormat(QImage::Format_RGB32);
            QImage mask(face.size(), QImage::Format_Alpha8);
            mask.fill(0);
            {
                QPainter p(&mask);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawEllipse(FaceMarkRect(mode, IsWideFaceSet(set)));
            }
            long jump = 0, rows = 0;
            for (int y = 0; y < face.height(); ++y)
                for (int x = 1; x < face.width(); ++x)
                    if ((mask.constScanLine(y)[x] != 0) != (mask.constScanLine(y)[x - 1] != 0)) {
                        const QRgb a = face.pixel(x, y), b = face.pixel(x - 1, y);
                        jump += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                std::abs(qBlue(a) - qBlue(b));
                        ++rows;
                    }
            ASSERT_GT(rows, 10);
            // And the face shows something: its index and pips are dark or coloured.
            long ink = 0;
            for (int y = 0; y < face.height(); y += 2)
                for (int x = 0; x < face.width(); x += 2)
                    if (qGray(face.pixel(x, y)) < 150) ++ink;
            EXPECT_GT(ink, 20) << "set " << set << " mode " << mode << " is blank";
            EXPECT_LT(jump / rows, 90) << "set " << set << " mode " << mode;
            EXPECT_EQ(face.width(), mode == 1 ? 69 : IsWideFaceSet(set) ? 146 : 126) << "set " << set;
        }
    }
    EXPECT_GE(loaded, 2 * 30);
}

TEST(BuiltPacks, BacksBackgroundsPurpleAndVoiceAreComplete) {
    CardImages images;
    images.SetPackFolders({QStringLiteral(ROVAN_PACK_DIR)});
    if (images.FindPack(QStringLiteral("VokCards06B.dll")).isEmpty()) GTEST_SKIP() << "packs not built";
    for (int back = 1; back <= 12; ++back) {
        int deckBack = back, faceSet = 0;
        QStringList missing;
        EXPECT_TRUE(images.LoadCardBacks(deckBack, faceSet, 2, missing)) << "back " << back;
        EXPECT_EQ(deckBack, back);
    }
    for (int picture = 1; picture <= 10; ++picture)
        for (int colour = 0; colour <= 6; ++colour)
            for (bool small : {true, false}) {
                int design = 0, background = picture, c = colour;
                QStringList missing;
                const QSize size = small ? QSize(760, 500) : QSize(1520, 1000);
                EXPECT_TRUE(images.LoadTableBackground(false, design, background, c, small, size, missing));
                EXPECT_EQ(background, picture);
                EXPECT_EQ(images.Background().size(), size);
            }
    int design = 1, background = 2, colour = 0;
    QStringList missing;
    EXPECT_TRUE(images.LoadTableBackground(true, design, background, colour, false, {1290, 850}, missing));
    EXPECT_EQ(design, 1);
    const QString voice = images.FindPack(QStringLiteral("VokCVoice3.dll"));
    ASSERT_FALSE(voice.isEmpty());
    SoundPlayer player;
    player.SetEnabled(false);
    for (int language = 0; language < 10; ++language)
        for (const char* card : {"Ch07", "Bu2J", "Kr3Q", "Pi5A"})
            EXPECT_TRUE(player.SpeakCard(voice, QString::fromLatin1(card), language)) << card << " " << language;
}
#endif

}  // namespace
}  // namespace rovan::table
