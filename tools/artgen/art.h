// artgen: draws the program's pictures, renders its card faces and synthesises its
// sounds at build time. Every output lands in one folder together with the Qt
// resource list that names it.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace artgen {

enum class Suit { Hearts, Diamonds, Clubs, Spades };

// Collects the outputs and writes them with the resource list.
class Output {
public:
    explicit Output(QString folder);
    // Saves `image` as <folder>/<group>/<name>.png under the resource path
    // /<group>/<name>.png; groups are "faces/small", "faces/large", "pictures", "cursors".
    void Picture(const QString& group, const QString& name, const QImage& image);
    // Saves raw bytes (a WAV or GIF file) as <folder>/<group>/<file>.
    void File(const QString& group, const QString& file, const QByteArray& bytes);
    bool WriteResourceList() const;
    bool Failed() const { return failed_; }
    const QString& Folder() const { return folder_; }

    struct Entry {
        QString Group;
        QString Name;
        QImage Image;  // null for files that are not pictures
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    QString folder_;
    QStringList files_;  // relative paths, in resource order
    std::vector<Entry> entries_;
    bool failed_ = false;
};

// A transparent ARGB picture of the given size.
QImage Blank(int width, int height);

// The outline of a suit symbol filling `box` (kept in proportion, centred).
QPainterPath SuitPath(Suit suit, const QRectF& box);
QColor SuitColour(Suit suit);

// A font of the installed families with a pixel size.
QFont Font(const QString& family, double pixelSize, int weight = QFont::Normal);

// Rounded rectangle path.
QPainterPath Rounded(const QRectF& rect, double radius);

// Deterministic pseudo-random numbers for textures (the same pictures every build).
class Noise {
public:
    explicit Noise(unsigned seed) : state_(seed ? seed : 1u) {}
    unsigned Next();
    double Unit();  // 0 <= x < 1
private:
    unsigned state_;
};

// An animated GIF of the frames (same size, ARGB; alpha below half is transparent),
// looping for ever; empty on failure.
QByteArray AnimatedGif(const std::vector<QImage>& frames, int delayCentiseconds);

// The generators, one per family of pictures.
bool MakeFaces(Output& out, const QString& deckFile);
void MakeCardPictures(Output& out);    // backs, suit icons
void MakeTablePictures(Output& out);   // background, panels, plates, markers, clocks, cursors
void MakeButtonPictures(Output& out);  // card-style button caps and middles
void MakeMenuPictures(Output& out);
void MakeExtraPictures(Output& out);
void MakeLamps(Output& out);  // the passport's lamps
void MakeFlags(Output& out);  // the language list's flags   // order dialog marks, end of series, medal, cup    //
                              // title, menu frames, side pictures, flames, clock, captions
void MakeSounds(Output& out);
void MakeContactSheets(const Output& out);
void MakeTablePreview(const Output& out);

// The graphics packs (packs.cpp): each writes its pictures into a staging folder.
// Face pictures of one set: courts under `courtCode`, pips and aces under theirs
// (empty: another set makes them), suit icons under `iconCode` (empty: none).
bool MakePackFaces(const QString& stage, const QString& deckFile, const QString& courtCode, const QString& pipCode,
                   const QString& aceCode, const QString& iconCode, bool wide);
bool MakePackBacks(const QString& stage, const QStringList& decks);
bool MakePackBackgrounds(const QString& stage, int picture);
bool MakePackGraph(const QString& stage);
bool MakePackVoice(const QString& stage, const QString& espeak, const QString& languageCode);
bool WritePackList(const QString& qrcFile, const QStringList& folders);
// Contact sheets (PNG or JPEG by the file's ending): the pictures whose file
// names match `pattern`; and one row of faces per set folder.
bool MakePackSheet(const QString& sheetFile, const QStringList& folders, int cellWidth, const QString& pattern);
bool MakeFaceOverview(const QString& sheetFile, const QStringList& folders);

}  // namespace artgen
