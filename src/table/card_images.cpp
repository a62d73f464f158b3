/*
 * Loads and draws the table's card pictures (faces, suit icons, backs and the background), taking
 * them from the program's own resources or from a pack file that is registered under a fixed
 * resource root for one load only. LoadCardFaces picks the face set, checks that the pack holds
 * every picture it needs, fills the 36 small and large face slots, and then loads icons and backs.
 * When a pack fails, it appends the missing name and sets the caller's settings back to the
 * built-in design. CardPixmap composes a face or the chosen deal back into one card-sized pixmap
 * and caches it, and every load empties that cache. ChooseDealBack should run after LoadCardBacks,
 * because it clamps to the back count that call sets.
 */
#include "table/card_images.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QResource>

#include "table/cards_button.h"
#include "table/face_mark.h"
#include "table/pictures.h"

namespace rovan::table {

namespace {

// Indexed by rank 0 (six) .. 8 (ace); FaceName joins suit prefix, rank code, set code and suffix,
// so i = 21 gives suit 21 % 4 = 1 "Bu", rank 21 / 4 = 5 "2J", hence "Bu2J" plus code and suffix.
constexpr std::array<const char*, 9> RankCodes = {"06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
constexpr std::array<const char*, 4> SuitPrefix = {"Ch", "Bu", "Kr", "Pi"};  // hearts, diamonds, clubs, spades
// Indexed by faceSet - 1 through SetCode, so set 1 reads entry 0 and set 47 the last entry.
constexpr std::array<const char*, 47> SetCodes = {
    "Med", "Mod", "Anc", "Bar", "Cel", "Cor", "Cro", "Eng", "Fra", "His", "Nat", "Old", "Par", "Roy", "Sha", "Big",
    "004", "Lon", "Cl2", "Hea", "Sea", "Rhi", "Me2", "Doo", "Boy", "Epi", "USR", "Pla", "SkN", "SkT", "SkF", "Bel",
    "Dia", "Kny", "Pas", "Rus", "Sla", "May", "Lub", "Fra", "Mus", "BS1", "BS2", "BS3", "Chi", "BIt", "Cze"};
// Bases of the first seven backs; backs 8 .. 10 of the ten-back sets are named "Ob08XX" ..
// "Ob10XX" in LoadCardBacks.
constexpr std::array<const char*, 7> BackNames = {"Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th", "Ob05Fr", "Ob06Su", "Ob07Su"};
// Indexed directly by deckBack 0..12; entry 0 is empty, so back 0 taken from a pack uses the bare
// back names.
constexpr std::array<const char*, 13> BackCodes = {"",    "Cl1", "Cl2", "Car", "Cro", "Che", "Dia",
                                                   "Kni", "Ani", "Flo", "Pla", "Oth", "Rus"};
// Indexed by backgroundColour 0..6 when building a background picture name.
constexpr std::array<const char*, 7> ColourCodes = {"Gr", "Re", "Or", "Ye", "B1", "B2", "Fi"};
// Root under which a pack is mounted; FromPack and InPack look up ":" + root + "/" + name.
const QString PackRoot = QStringLiteral("/vokpack");

// The face of index i (0..35): rank code i / 4, suit i % 4.
QString FaceName(int i, const QString& code, const QString& suffix) {
    return QString::fromLatin1(SuitPrefix[i % 4]) + QString::fromLatin1(RankCodes[i / 4]) + code + suffix;
}

// Returns -1 for a six or an unknown suit, so valid results run 4..35; example: rank 8 with suit 3
// gives 8 * 4 + 3 = 35. Slots 0..3 are only ever filled by the loaders.
int FaceIndex(CardCode card) {
    const int rank = RankIndexOf(card);  // seven = 1 .. ace = 8; six would be 0
    const int suit = SuitNumber(card.Suit);
    if (rank == 0 || suit < 0) return -1;
    return rank * 4 + suit;
}

// A pack is registered for the duration of one load.
class PackScope {
public:
    // Loaded stays false for an empty name (FindPack found nothing) or a failed registration, and
    // then the destructor does nothing.
    explicit PackScope(const QString& file) : File(file) {
        Loaded = !file.isEmpty() && QResource::registerResource(file, PackRoot);
        if (Loaded) PictureCache::Program().Clear();
    }
    // The program's picture cache is cleared both when the pack is mounted and when it is
    // unmounted, so cached pictures from one period are not handed out in the other.
    ~PackScope() {
        if (!Loaded) return;
        QResource::unregisterResource(File, PackRoot);
        PictureCache::Program().Clear();
    }
    // Copies are deleted so a registered pack is unregistered exactly once.
    PackScope(const PackScope&) = delete;
    PackScope& operator=(const PackScope&) = delete;
    bool Loaded = false;

private:
    QString File;
};

// Tries the bare name, then .png, .jpg and .bmp; the first file that exists and decodes wins, and
// a null image means none did.
QImage FromPack(const QString& name) {
    QImage img;
    for (const QString& ext : {QString(), QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".bmp")}) {
        const QString path = QStringLiteral(":") + PackRoot + QStringLiteral("/") + name + ext;
        if (QFileInfo::exists(path) && img.load(path)) return img;
    }
    return img;
}

// Same lookup order as FromPack but checks existence only, which keeps the completeness check in
// LoadCardFaces from decoding pictures.
bool InPack(const QString& name) {
    for (const QString& ext : {QString(), QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".bmp")})
        if (QFileInfo::exists(QStringLiteral(":") + PackRoot + QStringLiteral("/") + name + ext)) return true;
    return false;
}

// A pack's small suit icon: its key colour $C0C0C0 becomes transparent.
QImage KeyedIcon(QImage icon, bool fillDiamondGround) {
    // ARGB32 makes pixel writes valid and lets each scan line below be read as QRgb values.
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(0xC0, 0xC0, 0xC0);
    // The fill runs only when it is requested and the top-left pixel's RGB, with alpha ignored, is
    // $C3C3C3.
    if (fillDiamondGround && !icon.isNull() && (icon.pixel(0, 0) & 0xFFFFFF) == 0xC3C3C3) {
        // This set's diamond has a ground of $C3C3C3: the part touching the
        // corner is flood-filled with the key colour (4-connected).
        std::vector<QPoint> todo{QPoint(0, 0)};
        const QRgb ground = icon.pixel(0, 0);
        // Stack-driven flood fill: a filled pixel becomes the key colour and no longer matches the
        // ground, so each pixel is filled once.
        while (!todo.empty()) {
            const QPoint q = todo.back();
            todo.pop_back();
            if (!icon.rect().contains(q) || icon.pixel(q) != ground) continue;
            icon.setPixel(q, key);
            todo.insert(todo.end(), {q + QPoint(1, 0), q - QPoint(1, 0), q + QPoint(0, 1), q - QPoint(0, 1)});
        }
    }
    // Every pixel whose RGB equals the key, whatever its alpha, becomes fully transparent; OR-ing
    // in 0xFF000000 makes the alpha irrelevant to the comparison.
    for (int y = 0; y < icon.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(icon.scanLine(y));
        for (int x = 0; x < icon.width(); ++x)
            if ((row[x] | 0xFF000000) == key) row[x] = 0;
    }
    return icon;
}

// A face of a pack in the small size: a 69 x 94 bitmap with the PNG drawn into it.
QImage AsSmallBitmap(const QImage& png) {
    // The white fill shows through any transparent parts of the PNG, and any source size is
    // resampled to 69 x 94.
    QImage out(69, 94, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, 69, 94), png);
    return out;
}

}  // namespace

QString CardImageName(CardCode card) {
    const int i = FaceIndex(card);
    return i < 0 ? QString() : FaceName(i, {}, {});
}

// Anything outside 1..47, including the built-in set 0, gives an empty code.
QString SetCode(int faceSet) {
    if (faceSet < 1 || faceSet > 47) return {};
    return QString::fromLatin1(SetCodes[faceSet - 1]);
}

// Some sets take their pips from another set's pictures; for example sets 6, 7, 10 and 13 all use
// "Mod".
QString PipCode(int faceSet) {
    switch (faceSet) {
        case 6:
        case 7:
        case 10:
        case 13: return QStringLiteral("Mod");
        case 19:
        case 20: return QStringLiteral("Hea");
        case 25: return QStringLiteral("Rhi");
        case 27: return QStringLiteral("Big");
        default: return SetCode(faceSet);
    }
}

// Aces are borrowed the same way; set 6, for example, takes its aces from "Cor" but its pips from
// "Mod".
QString AceCode(int faceSet) {
    switch (faceSet) {
        case 6: return QStringLiteral("Cor");
        case 7:
        case 10:
        case 13: return QStringLiteral("Mod");
        case 19:
        case 20: return QStringLiteral("Hea");
        case 25: return QStringLiteral("Boy");
        case 27: return QStringLiteral("USR");
        default: return SetCode(faceSet);
    }
}

QString IconCode(int faceSet) { return faceSet == 11 ? QStringLiteral("Mod") : PipCode(faceSet); }

// Set numbers outside 1..47 give an empty name, which FindPack cannot match.
QString FacePackOf(int faceSet) {
    if (faceSet >= 1 && faceSet <= 31) return QStringLiteral("VokCards06A.dll");
    if (faceSet >= 32 && faceSet <= 39) return QStringLiteral("VokCards06B.dll");
    if (faceSet >= 40 && faceSet <= 47) return QStringLiteral("VokCards06C.dll");
    return {};
}

// Set 0 and every other value below 28 count as wide. This decides whether own backs may be used
// and whether "B" back pictures are taken.
bool IsWideFaceSet(int faceSet) { return faceSet < 28 || faceSet == 40 || faceSet == 45; }

QStringList PackFoldersOf(const QString& programFolder) {
    const QDir dir(programFolder);
    // ROVAN_DATA_FROM_PROGRAM: the install's data folder relative to its
    // program folder, "../share/rovan-tessel" with the usual directories.
    return {QDir::cleanPath(dir.absolutePath()), QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(".."))),
            QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(ROVAN_DATA_FROM_PROGRAM)))};
}

// Folders are fixed at construction and can be replaced later with SetPackFolders.
CardImages::CardImages() : PackFolders(PackFoldersOf(QCoreApplication::applicationDirPath())) {}

// For "VokCards06A.dll" it also tries "VokCards06A.rcc"; folder order comes first, so both names
// are tried in the first folder before the second folder is searched.
QString CardImages::FindPack(const QString& name) const {
    QStringList names = {name};
    if (name.endsWith(QStringLiteral(".dll"))) names << name.left(name.size() - 4) + QStringLiteral(".rcc");
    for (const QString& folder : PackFolders)
        for (const QString& n : names) {
            const QString path = QDir(folder).absoluteFilePath(n);
            if (QFileInfo(path).isFile()) return QDir::cleanPath(path);
        }
    return {};
}

QImage CardImages::LoadPicture(const QString& name, bool fromPack) const {
    return fromPack ? FromPack(name) : FindPicture(name);
}

bool CardImages::LoadCardFaces(int& cardFaceSet, int& deckBack, int cardSizeMode, QStringList& missing) {
    InitProgramResources();
    // The faces may change, so cached card pixmaps are dropped first.
    ClearCache();
    bool ok = true;
    if (cardFaceSet != 0) {
        const QString packName = FacePackOf(cardFaceSet);
        PackScope pack(FindPack(packName));
        if (!pack.Loaded) {
            missing << packName;
            cardFaceSet = 0;
            ok = false;
        } else {
            // Mode 1 uses the plain picture names; every other mode uses the "B" pictures.
            const QString suffix = cardSizeMode == 1 ? QString() : QStringLiteral("B");
            auto nameOf = [&](int i) {
                // Ranks 5..7 (courts) take the set code, rank 8 (ace) the ace code, and ranks 0..4
                // the pip code.
                const int rank = i / 4;  // 0 six .. 8 ace
                const QString code = rank >= 5 && rank <= 7 ? SetCode(cardFaceSet)
                                     : rank == 8            ? AceCode(cardFaceSet)
                                                            : PipCode(cardFaceSet);
                return FaceName(i, code, suffix);
            };
            // A set the pack does not hold is as missing as the pack: its first
            // missing picture names it in the notice.
            QString absent;
            // Sixes (i 0..3) are not required; the first absent picture stops the check and names
            // the set in the notice.
            for (int i = 4; i < 36 && absent.isEmpty(); ++i)
                if (!InPack(nameOf(i))) absent = nameOf(i);
            if (!absent.isEmpty()) {
                missing << packName + QLatin1Char('/') + absent;
                cardFaceSet = 0;
                ok = false;
            } else {
                // Cleared so that a later return to set 0 reads the program's own faces again
                // instead of keeping these pack faces.
                OwnFacesLoaded = false;
                const bool wide = IsWideFaceSet(cardFaceSet);
                for (int i = 0; i < 36; ++i) {
                    QImage png = FromPack(nameOf(i));
                    // A missing six gets a placeholder of the mode's size; sixes never pass
                    // through InvertFaceMark.
                    if (png.isNull()) png = PlaceholderPicture(cardSizeMode == 1 ? QSize(69, 94) : QSize(146, 198));
                    // Pack faces are prepared for one inversion of an elliptical area.
                    else if (i >= 4) InvertFaceMark(png, cardSizeMode, wide);
                    // In mode 1 the pack picture serves as both sizes; otherwise the small slot
                    // holds its 69 x 94 bitmap.
                    SmallFaces[i] = cardSizeMode == 1 ? png : AsSmallBitmap(png);
                    LargeFaces[i] = png;
                }
                LoadIcons(true, cardFaceSet);
            }
        }
    }
    // This also runs after a failed pack load, because cardFaceSet has then been reset to 0.
    if (cardFaceSet == 0 && !OwnFacesLoaded) {
        // The program's own faces are the same at every size: read once.
        OwnFacesLoaded = true;
        for (int i = 0; i < 36; ++i) {
            // Resource names are upper case, so "Ch07" is looked up as "CH07".
            const QString name = FaceName(i, {}, {}).toUpper();
            QImage small(QStringLiteral(":/faces/small/%1.png").arg(name));
            QImage large(QStringLiteral(":/faces/large/%1.png").arg(name));
            if (small.isNull()) small = PlaceholderPicture({69, 94});
            if (large.isNull()) large = small;
            SmallFaces[i] = small;
            LargeFaces[i] = large;
        }
        LoadIcons(false, 0);
    }
    // Backs are loaded last, with the face set possibly reset to 0, because whether own backs
    // apply depends on that set's width.
    LoadCardBacks(deckBack, cardFaceSet, cardSizeMode, missing);
    return ok;
}

void CardImages::LoadIcons(bool fromPack, int faceSet) {
    constexpr std::array<const char*, 4> names = {"Cher", "Bubi", "Kres", "Piki"};
    for (int s = 0; s < 4; ++s) {
        const QString base = QString::fromLatin1(names[s]);
        QImage small, large;
        if (fromPack) {
            small = FromPack(base + IconCode(faceSet));
            if (!small.isNull()) small = KeyedIcon(small.scaled(20, 20), faceSet == 26 && s == 1);
            large = FromPack(base + IconCode(faceSet) + QStringLiteral("B"));
        }
        if (small.isNull()) small = FindPicture(base);
        if (large.isNull()) large = FindPicture(base + QStringLiteral("B"));
        if (small.isNull()) small = PlaceholderPicture({20, 20});
        if (large.isNull()) large = small.scaled(40, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        SmallIcons[s] = small;
        LargeIcons[s] = large;
    }
}

bool CardImages::LoadCardBacks(int& deckBack, int& cardFaceSet, int cardSizeMode, QStringList& missing) {
    ClearCache();
    const bool wide = IsWideFaceSet(cardFaceSet);
    // An out-of-range back number becomes 0.
    if (deckBack < 0 || deckBack > 12) deckBack = 0;
    // A narrow pack set in a mode other than 1 takes even back 0 from pack B.
    const bool own = deckBack == 0 && (cardSizeMode == 1 || wide);
    if (!own) {
        const QString packName = QStringLiteral("VokCards06B.dll");
        PackScope pack(FindPack(packName));
        if (!pack.Loaded) {
            missing << packName;
            // With back 0, the narrow face set is what required the pack, so faces fall back to
            // set 0 and are reloaded; that reload calls back here with a wide set and ends on own
            // backs.
            if (deckBack == 0) {
                cardFaceSet = 0;
                return LoadCardFaces(cardFaceSet, deckBack, cardSizeMode, missing) && false;
            }
            // Otherwise the back falls back to 0 and is retried, which either succeeds with own
            // backs or reaches the branch above.
            deckBack = 0;
            LoadCardBacks(deckBack, cardFaceSet, cardSizeMode, missing);
            return false;
        }
        OwnBacksLoaded = false;
        // Back sets 8..11 have ten backs; all others have seven.
        const bool tenBacks = deckBack >= 8 && deckBack <= 11;
        BackCount = tenBacks ? 10 : 7;
        const QString code = QString::fromLatin1(BackCodes[deckBack]);
        // The "B" pictures are taken only in a mode other than 1 with a wide face set.
        const QString suffix = cardSizeMode != 1 && wide ? QStringLiteral("B") : QString();
        for (int b = 0; b < BackCount; ++b) {
            // Example: b = 8 gives "Ob09XX".
            const QString base = b < 7 ? QString::fromLatin1(BackNames[b])
                                       : QStringLiteral("Ob%1XX").arg(b + 1, 2, 10, QLatin1Char('0'));
            QImage png = FromPack(base + code + suffix);
            if (png.isNull()) png = PlaceholderPicture({69, 94});
            SmallBacks[b] = AsSmallBitmap(png);
            LargeBacks[b] = png;
        }
        return true;
    }
    // Own backs are read once and then kept until a pack load clears OwnBacksLoaded.
    BackCount = 7;
    if (OwnBacksLoaded) return true;
    OwnBacksLoaded = true;
    for (int b = 0; b < 7; ++b) {
        const QString base = QString::fromLatin1(BackNames[b]);
        QImage small = FindPicture(base);
        QImage large = FindPicture(base + QStringLiteral("B"));
        if (small.isNull()) small = PlaceholderPicture({69, 94});
        if (large.isNull()) large = small;
        SmallBacks[b] = small;
        LargeBacks[b] = large;
    }
    return true;
}

bool CardImages::LoadTableBackground(bool purple, int& tableDesign, int& background, int& backgroundColour,
                                     bool smallWindow, QSize tableSize, QStringList& missing) {
    bool ok = true;
    QImage img;
    // The purple design's background comes from the graphics pack; if that pack is missing, the
    // table design is set back to 0.
    if (purple) {
        const QString packName = QStringLiteral("VokCGraph1.dll");
        PackScope pack(FindPack(packName));
        if (pack.Loaded) {
            img = FromPack(QStringLiteral("BGLilu"));
        } else {
            missing << packName;
            tableDesign = 0;
            ok = false;
        }
    }
    // Reached when there is no purple design, when its pack is missing, or when its picture is
    // absent.
    if (img.isNull()) {
        const QString suffix = smallWindow ? QString() : QStringLiteral("B");
        if (background < 1 || background > 10) background = 2;
        if (backgroundColour < 0 || backgroundColour > 6) backgroundColour = 0;
        // Background 2 with colour 0 is the built-in picture and needs no pack; example:
        // background 5, colour 2 gives "Fon05Or", plus "B" outside the small window.
        if (!(background == 2 && backgroundColour == 0)) {
            const QString packName = QStringLiteral("VokBackG03.dll");
            PackScope pack(FindPack(packName));
            if (pack.Loaded) {
                img = FromPack(QStringLiteral("Fon%1%2")
                                   .arg(background, 2, 10, QLatin1Char('0'))
                                   .arg(QString::fromLatin1(ColourCodes[backgroundColour])) +
                               suffix);
            } else {
                missing << packName;
                background = 2;
                backgroundColour = 0;
                ok = false;
            }
        }
        // Fallbacks in order: the built-in picture with the window's suffix, then without it, then
        // a plain green fill of the table size.
        if (img.isNull()) img = FindPicture(QStringLiteral("FonG") + suffix);
        if (img.isNull()) img = FindPicture(QStringLiteral("FonG"));
        if (img.isNull()) {
            img = QImage(tableSize, QImage::Format_RGB32);
            img.fill(QColor(0x1d, 0x6b, 0x38));
        }
    }
    // Only a small-window picture that already matches the table size escapes resampling.
    if (!smallWindow || img.size() != tableSize)
        img = img.scaled(tableSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FBackground = img.convertToFormat(QImage::Format_RGB32);
    return ok;
}

void CardImages::ChooseDealBack(bool sameDeck, int deckBack) {
    ClearCache();
    // The weekday is the default; the same-deck setting overrides it with 7, and a ten-back set
    // overrides both with a random pick.
    FDealBack = QDate::currentDate().dayOfWeek();  // Monday 1 .. Sunday 7
    if (sameDeck) FDealBack = 7;
    if (deckBack >= 8 && deckBack <= 11) FDealBack = std::uniform_int_distribution<int>(1, 10)(Rng);
    // Clamping keeps FDealBack - 1 a valid index into the back arrays, for example when a ten-back
    // set fell back to seven backs.
    FDealBack = std::clamp(FDealBack, 1, BackCount);
}

QPixmap CardImages::CardPixmap(CardCode card, QSize cardSize, int cardSizeMode) {
    // The cache is searched linearly on card, size and mode.
    for (const CachedCard& c : Scaled)
        if (c.Card == card && c.Size == cardSize && c.Mode == cardSizeMode) return c.Pixmap;
    const bool back = card == CardCode{'0', '0'};
    const int face = back ? -1 : FaceIndex(card);
    // Anything other than a card or "00" gives a null pixmap, which DrawCard skips.
    if (!back && face < 0) return {};
    QImage out(cardSize, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        // In mode 1 a card of w x h gets a black frame with the image drawn inside at (1, 1),
        // sized w - 2 x h - 2.
        if (cardSizeMode == 1) {
            // A black frame round the bitmap; the three pixels of each corner
            // stay free, so the card shows a rounded outline on the table.
            const int w = cardSize.width(), h = cardSize.height();
            p.fillRect(0, 0, w, h, Qt::black);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            for (const QPoint& c : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(w - 2, 0), QPoint(w - 1, 0),
                                    QPoint(w - 1, 1), QPoint(0, h - 1), QPoint(1, h - 1), QPoint(0, h - 2),
                                    QPoint(w - 2, h - 1), QPoint(w - 1, h - 1), QPoint(w - 1, h - 2)})
                p.fillRect(QRect(c, QSize(1, 1)), Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            const QImage& img = back ? SmallBacks[FDealBack - 1] : SmallFaces[face];
            p.drawImage(QRect(1, 1, w - 2, h - 2), img);
        } else {
            // Other modes draw the large picture resampled to the card size unless it already
            // matches.
            const QImage& img = back ? LargeBacks[FDealBack - 1] : LargeFaces[face];
            p.drawImage(
                0, 0,
                img.size() == cardSize ? img : img.scaled(cardSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    QPixmap pm = QPixmap::fromImage(out);
    // When the cache grows past 80 entries it is emptied whole rather than trimmed.
    if (Scaled.size() > 80) Scaled.clear();
    Scaled.push_back({card, cardSize, cardSizeMode, pm});
    return pm;
}

void CardImages::DrawCard(QPainter& p, int x, int y, CardCode card, QSize cardSize, int cardSizeMode) {
    // Empty cards draw nothing.
    if (IsEmptyCard(card)) return;
    const QPixmap pm = CardPixmap(card, cardSize, cardSizeMode);
    if (!pm.isNull()) p.drawPixmap(x, y, pm);
}

void CardImages::DrawCardBack(QPainter& p, int x, int y, QSize cardSize, int cardSizeMode) {
    DrawCard(p, x, y, CardCode{'0', '0'}, cardSize, cardSizeMode);
}

QImage CardImages::LargeFace(CardCode card) const {
    const int i = FaceIndex(card);
    if (i < 0) return {};
    const QImage& large = LargeFaces[i];
    // A face with no large picture falls back to its small one.
    return large.isNull() ? SmallFaces[i] : large;
}

qsizetype CardImages::StoreBytes() const {
    qsizetype bytes = FBackground.sizeInBytes();
    for (const auto* list : {&SmallFaces, &LargeFaces})
        for (const QImage& img : *list) bytes += img.sizeInBytes();
    for (const auto* list : {&SmallBacks, &LargeBacks})
        for (const QImage& img : *list) bytes += img.sizeInBytes();
    for (const auto* list : {&SmallIcons, &LargeIcons})
        for (const QImage& img : *list) bytes += img.sizeInBytes();
    // Cached pixmaps are counted at four bytes per pixel.
    for (const CachedCard& c : Scaled) bytes += qsizetype(c.Pixmap.width()) * c.Pixmap.height() * 4;
    return bytes;
}

}  // namespace rovan::table
