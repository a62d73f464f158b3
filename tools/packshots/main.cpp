// rovan-packshots: the table with several face sets, backs and backgrounds of
// the graphics packs, saved as pictures; and the figures of a pack load at the
// largest window size (time, memory of the image store, size of each pack).
//
//   rovan-packshots [output folder]    pictures of the table
//   rovan-packshots --bench [runs]     the load figures

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shotkit.h"
#include "table/card_images.h"
#include "table/cards_button.h"
#include "table/session_table.h"
#include "table/table_screen.h"

using namespace rovan;
using namespace rovan::table;

namespace {

// One picture: Name is both the file name written into the output folder and the label of its
// error messages; the six numbers are copied one to one into the TableOptions fields of the same
// names.
struct Shot {
    const char* Name;
    int WindowSize, FaceSet, DeckBack, Background, Colour, TableDesign;
};

// Sets up a fresh table, shows it with instant moves, checks that the asked face set is really in
// use, plays with the mouse to the middle of a trick and saves the window's picture; false at the
// first step that fails.
bool TakeShot(const Shot& s, const QString& dir) {
    SessionTable played(7);
    TableScreen& t = played.Screen;
    TableOptions o;
    o.WindowSize = s.WindowSize;
    o.SoundOn = false;
    o.CardFaceSet = s.FaceSet;
    o.DeckBack = s.DeckBack;
    o.SameDeck = true;
    o.Background = s.Background;
    o.BackgroundColour = s.Colour;
    o.TableDesign = s.TableDesign;
    shotkit::ShowInstant(t, o);
    // The options are read back after showing: when they name a different face set than asked, the
    // set is taken as not loaded and no picture is made.
    if (t.Options().CardFaceSet != s.FaceSet) {
        std::fprintf(stderr, "%s: face set %d did not load\n", s.Name, s.FaceSet);
        return false;
    }
    played.Start({"Anna", 0, 0, 0.0}, 1);
    if (!shotkit::PlayToMidTrick(played)) return false;
    // Lets Qt handle events for 50 ms so the last move is painted before the window is grabbed.
    shotkit::Spin(50);
    return shotkit::SaveImage(t.grab().toImage(), dir, QString::fromLatin1(s.Name));
}

// Prints each pack's file size, then for each case times `runs` loads of faces, back and
// background and prints the median, lowest and highest time and the image store's size; returns 1
// as soon as any load reports missing files.
int Bench(int runs) {
    const QStringList packs = {"VokCards06A.dll", "VokCards06B.dll", "VokCards06C.dll",
                               "VokBackG03.dll",  "VokCGraph1.dll",  "VokCVoice3.dll"};
    CardImages images;
    std::printf("pack sizes:\n");
    for (const QString& p : packs) {
        // An empty path from FindPack gives a QFileInfo size of 0, so a missing pack prints 0.0 MB
        // and "(missing)".
        const QString file = images.FindPack(p);
        std::printf("  %-16s %8.1f MB  %s\n", qPrintable(p), static_cast<double>(QFileInfo(file).size()) / 1048576.0,
                    file.isEmpty() ? "(missing)" : qPrintable(file));
    }
    // The largest window: 1520 x 1000, card size mode 2, a wide set (146 x 198)
    // with a back set of ten and a background of the pack.
    struct Case {
        const char* Name;
        int FaceSet, DeckBack, Background, Colour;
        bool Purple;
    };
    const Case cases[] = {{"set 13 + back 9 + background 6 red", 13, 9, 6, 1, false},
                          {"set 36 (narrow) + back 12 + purple", 36, 12, 2, 0, true},
                          {"built-in set, back and cloth", 0, 0, 2, 0, false}};
    for (const Case& c : cases) {
        std::vector<double> ms;
        qsizetype bytes = 0;
        for (int r = 0; r < runs; ++r) {
            // A new image store each run, so no run loads into one the previous run already
            // filled.
            CardImages fresh;
            QElapsedTimer timer;
            timer.start();
            // Copies, because the loaders take them by reference: the check below reads faceSet
            // back to see whether the asked set was kept.
            int faceSet = c.FaceSet, back = c.DeckBack, design = c.Purple ? 1 : 0, bg = c.Background, colour = c.Colour;
            QStringList missing;
            fresh.LoadCardFaces(faceSet, back, 2, missing);
            fresh.LoadTableBackground(c.Purple, design, bg, colour, false, {1520, 1000}, missing);
            // The timer is read here, so the time covers loading only and not the drawing of the
            // cards below.
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            // One failing run ends the whole bench with exit code 1, and nothing is printed for
            // this or any later case.
            if (!missing.isEmpty() || faceSet != c.FaceSet) {
                std::fprintf(stderr, "%s: missing %s\n", c.Name, qPrintable(missing.join(',')));
                return 1;
            }
            // Every card of the deck and the back once at the card size, as a game shows them.
            const QSize card = IsWideFaceSet(c.FaceSet) ? QSize(146, 198) : QSize(126, 198);
            for (char rank : RankChars)
                for (char suit : SuitChars) fresh.CardPixmap(CardCode{rank, suit}, card, 2);
            fresh.CardPixmap(CardCode{'0', '0'}, card, 2);
            // Overwritten each run, so the printed store size is the last run's, taken after every
            // card and the back were drawn.
            bytes = fresh.StoreBytes();
        }
        // After sorting, index size/2 is the median for an odd count and the upper of the two
        // middle values for an even one: 15 runs give index 7, 4 runs index 2. ms is never empty,
        // since runs is at least 1.
        std::sort(ms.begin(), ms.end());
        std::printf("%-40s load median %6.1f ms (min %.1f, max %.1f, %d runs), image store %.1f MB\n", c.Name,
                    ms[ms.size() / 2], ms.front(), ms.back(), runs, static_cast<double>(bytes) / 1048576.0);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before QApplication is made, so help needs no platform plugin.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "usage: rovan-packshots [output folder]\n"
            "       rovan-packshots --bench [runs]\n"
            "Saves pictures of the table mid-trick with several face sets, backs and\n"
            "backgrounds of the graphics packs (default folder: .), or prints the pack\n"
            "sizes and the time and memory of loading faces, backs and background at the\n"
            "largest window size (default 15 runs). The packs are looked up as the\n"
            "program does: beside this tool, in its parent folder, in the data folder.\n");
        return 0;
    }
    // Set before the QApplication exists, since the platform plugin is chosen when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, so "--bench abc" runs once; without a count
    // there are 15 runs.
    if (argc > 1 && std::strcmp(argv[1], "--bench") == 0) return Bench(argc > 2 ? std::max(1, std::atoi(argv[2])) : 15);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(dir);
    const Shot shots[] = {
        {"packs-table-small-ancient.png", SmallWindow, 3, 5, 4, 4, 0},
        {"packs-table-average1-czech.png", AverageWindow1, 47, 7, 6, 0, 0},
        {"packs-table-average2-russian.png", AverageWindow2, 36, 12, 2, 0, 1},
        {"packs-table-large-paris.png", LargeWindow, 13, 9, 7, 1, 0},
        {"packs-table-large-shadows.png", LargeWindow, 15, 3, 3, 5, 0},
    };
    bool ok = true;
    // TakeShot is called before the &&, so every picture is attempted even after one fails.
    for (const Shot& s : shots) ok = TakeShot(s, dir) && ok;
    return ok ? 0 : 1;
}
