#pragma once

// The card pictures of the table: faces, suit icons, backs and the table
// background, from the program's own resources or from graphics packs.
//
// A pack is a Qt binary resource file under the pack's file name (for example
// "VokCards06A.dll", or the same name ending in ".rcc"), looked up beside the
// executable, then in its parent folder, then in the installed data folder
// (<prefix>/share/rovan-tessel for a program in <prefix>/bin), with the
// pictures at its root under their names. A pack is registered only for the
// duration of one load.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>
#include <random>

#include "engine/cards.h"

class QPainter;

namespace rovan::table {

// The picture name of a card without set code and size: "Ch07" .. "Pi5A",
// empty for anything that is not a card.
QString CardImageName(CardCode card);
// Face sets 1..47: their three-letter code for courts, pips and aces.
QString SetCode(int faceSet);
QString PipCode(int faceSet);
QString AceCode(int faceSet);
// The pack that holds face set `faceSet` (empty for the built-in set 0).
QString FacePackOf(int faceSet);
// The code of a set's suit icons: the pip code, "Mod" for set 11.
QString IconCode(int faceSet);
bool IsWideFaceSet(int faceSet);
// The folders searched for packs, in order, by a program in `programFolder`:
// that folder (the build tree, or packs put beside the program), its parent,
// and the data folder an install puts beside the program's folder.
QStringList PackFoldersOf(const QString& programFolder);

class CardImages {
public:
    CardImages();

    // Folders searched for packs, in order; PackFoldersOf(the program's folder)
    // unless set.
    void SetPackFolders(const QStringList& folders) { PackFolders = folders; }
    // The pack file of `name` in the first folder that has it, or empty.
    QString FindPack(const QString& name) const;

    // Each load returns false when it fell back to the built-in design and
    // appends the missing pack's file name to `missing`; the settings passed
    // by reference are set back as the fallback requires.
    bool LoadCardFaces(int& cardFaceSet, int& deckBack, int cardSizeMode, QStringList& missing);
    bool LoadCardBacks(int& deckBack, int& cardFaceSet, int cardSizeMode, QStringList& missing);
    bool LoadTableBackground(bool purple, int& tableDesign, int& background, int& backgroundColour, bool smallWindow,
                             QSize tableSize, QStringList& missing);

    // `DealBack`: today's weekday (Monday 1 .. Sunday 7), 7 with `sameDeck`,
    // random 1..10 for the back sets of ten.
    void ChooseDealBack(bool sameDeck, int deckBack);
    int DealBack() const { return FDealBack; }

    // Draws a card (or "00" for the deal's back) with its top-left at (x, y)
    // in the card size of `cardSizeMode`: the framed 69 x 94 bitmap in mode 1,
    // the PNG face resampled to `cardSize` otherwise. Nothing for "##".
    void DrawCard(QPainter& p, int x, int y, CardCode card, QSize cardSize, int cardSizeMode);
    void DrawCardBack(QPainter& p, int x, int y, QSize cardSize, int cardSizeMode);
    // The large face of a card, for the enlarged view.
    QImage LargeFace(CardCode card) const;

    const QImage& Background() const { return FBackground; }
    void SetBackground(const QImage& background) { FBackground = background.convertToFormat(QImage::Format_RGB32); }
    // The suit icon of suit 0..3 (hearts, diamonds, clubs, spades): 20 x 20,
    // or the large one, transparent around the symbol.
    const QImage& SuitIcon(int suit, bool large) const { return large ? LargeIcons[suit & 3] : SmallIcons[suit & 3]; }
    // Bytes the image store holds: faces, backs, icons and background.
    qsizetype StoreBytes() const;
    // A card or back as one picture of the card size (transparent corners), cached.
    QPixmap CardPixmap(CardCode card, QSize cardSize, int cardSizeMode);

private:
    QImage LoadPicture(const QString& name, bool fromPack) const;
    void ClearCache() { Scaled.clear(); }
    void LoadIcons(bool fromPack, int faceSet);

    QStringList PackFolders;
    // 36 faces in deck order of the family's larger decks: six .. ace, each
    // rank in the suits hearts, diamonds, clubs, spades; small and large.
    std::array<QImage, 36> SmallFaces;
    std::array<QImage, 36> LargeFaces;
    std::array<QImage, 10> SmallBacks;
    std::array<QImage, 10> LargeBacks;
    std::array<QImage, 4> SmallIcons;
    std::array<QImage, 4> LargeIcons;
    int BackCount = 7;
    bool OwnFacesLoaded = false;  // the program's own faces are in the store
    bool OwnBacksLoaded = false;
    int FDealBack = 1;
    QImage FBackground;
    std::mt19937 Rng{std::random_device{}()};
    struct CachedCard {
        CardCode Card;
        QSize Size;
        int Mode;
        QPixmap Pixmap;
    };
    std::vector<CachedCard> Scaled;
};

}  // namespace rovan::table
