#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include "resources/art.h"

namespace {

QSize SizeOf(const QString& path) { return QImage(path).size(); }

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
    EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(face.pixel(145, 197)), 0);
    EXPECT_EQ(qAlpha(face.pixel(73, 99)), 255);
}

TEST(ArtResources, NamedPicturesHaveTheirSizes) {
    struct Case {
        const char* Name;
        int Width, Height;
    };
    const Case cases[] = {{"FonG", 760, 500}, {"TabloSm", 155, 95}, {"TabloBg", 310, 190},
                          {"Ob01Mo", 69, 94},  {"Ob07SuB", 146, 198}, {"Cher", 20, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(SizeOf(QString(":/pictures/") + c.Name + ".png"), QSize(c.Width, c.Height)) << c.Name;
    }
}

}  // namespace

int main(int argc, char** argv) {
    rovan::InitArt();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
