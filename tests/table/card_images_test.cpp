// The pack loader over real pack files: a Qt binary resource file written
// into a temporary folder by rcc, found beside the program or in its parent.

#include "table/card_images.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rovan::table {
namespace {

// Writes `pictures` (name -> colour) as PNG files and packs them into `packPath`.
bool MakePack(const QString& work, const QString& packPath, const std::vector<std::pair<QString, QColor>>& pictures,
              QSize size) {
    QDir(work).mkpath(QStringLiteral("."));
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    for (const auto& [name, colour] : pictures) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        if (!img.save(QDir(work).filePath(name + QStringLiteral(".png")))) return false;
        qrc += QStringLiteral("<file alias=\"%1\">%1.png</file>\n").arg(name);
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    QFile file(QDir(work).filePath(QStringLiteral("pack.qrc")));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(qrc.toUtf8());
    file.close();
    return QProcess::execute(QStringLiteral(ROVAN_RCC),
                             {QStringLiteral("-binary"), file.fileName(), QStringLiteral("-o"), packPath}) == 0;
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

TEST(CardImages, PackInTheParentFolderIsFound) {
    Folders f;
    const QString pack = f.Root.filePath(QStringLiteral("VokCards06B.dll"));
    // Set 35 is "Pas"; in card size mode 0 the faces carry the size suffix "B".
    ASSERT_TRUE(MakePack(f.Root.filePath(QStringLiteral("work")), pack,
                         {{QStringLiteral("Ch07PasB"), QColor(0, 0, 200)}, {QStringLiteral("Ob01Mo"), Qt::green}},
                         {146, 198}));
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

}  // namespace
}  // namespace rovan::table
