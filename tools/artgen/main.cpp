// artgen OUTPUT_FOLDER DECK.svgz
// Draws every picture, cursor and sound of the program into OUTPUT_FOLDER and writes
// OUTPUT_FOLDER/art.qrc listing them; also writes contact sheets (not resources) for
// looking at the pictures.
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "art.h"

namespace {

QStringList Args(int argc, char** argv, int from) {
    QStringList list;
    for (int i = from; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
}

// The steps that make the graphics packs, one command each so that the build
// runs them side by side and redoes only what changed:
//   --pack-faces STAGE DECK COURT PIP ACE ICON WIDE   ("-" for a code another set makes)
//   --pack-backs STAGE DECK...                         (the decks whose own backs are used)
//   --pack-backgrounds STAGE PICTURE                   (1..10, all seven colours)
//   --pack-graph STAGE                                 (the purple design, the click effect)
//   --pack-voice STAGE ESPEAK LANGUAGE                 ("Eng", "Rus", ...)
//   --pack-list QRC FOLDER...                          (the resource list of one pack)
//   --pack-sheet FILE WIDTH PATTERN FOLDER...          (a contact sheet of the matching files)
//   --pack-overview FILE FOLDER...                     (one row of faces a set)
int PackStep(int argc, char** argv) {
    const QString step = QString::fromLatin1(argv[1]);
    const QStringList a = Args(argc, argv, 2);
    auto code = [](const QString& c) { return c == QLatin1String("-") ? QString() : c; };
    bool ok = false;
    if (step == "--pack-faces" && a.size() == 7)
        ok = artgen::MakePackFaces(a[0], a[1], code(a[2]), code(a[3]), code(a[4]), code(a[5]), a[6] == "1");
    else if (step == "--pack-backs" && !a.isEmpty()) ok = artgen::MakePackBacks(a[0], a.mid(1));
    else if (step == "--pack-backgrounds" && a.size() == 2) ok = artgen::MakePackBackgrounds(a[0], a[1].toInt());
    else if (step == "--pack-graph" && a.size() == 1) ok = artgen::MakePackGraph(a[0]);
    else if (step == "--pack-voice" && a.size() == 3) ok = artgen::MakePackVoice(a[0], a[1], a[2]);
    else if (step == "--pack-list" && a.size() >= 2) ok = artgen::WritePackList(a[0], a.mid(1));
    else if (step == "--pack-sheet" && a.size() >= 4) ok = artgen::MakePackSheet(a[0], a.mid(3), a[1].toInt(), a[2]);
    else if (step == "--pack-overview" && a.size() >= 2) ok = artgen::MakeFaceOverview(a[0], a.mid(1));
    else {
        std::fprintf(stderr, "artgen: wrong arguments for %s (artgen --help)\n", argv[1]);
        return 2;
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs fonts but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "usage: artgen OUTPUT_FOLDER DECK.svgz\n"
            "Renders the card faces from the SVG deck, draws the other pictures and cursors,\n"
            "synthesises the sounds, and writes them with the resource list art.qrc into\n"
            "OUTPUT_FOLDER. Also writes contact-N.png (every picture with its name) and\n"
            "preview-table.png (a table put together from the pictures) for looking at them.\n"
            "The graphics packs are made by steps named --pack-...; see tools/artgen/main.cpp.\n");
        return 0;
    }
    if (argc >= 2 && std::strncmp(argv[1], "--pack-", 7) == 0) return PackStep(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen OUTPUT_FOLDER DECK.svgz (artgen --help)\n");
        return 2;
    }
    artgen::Output out(QString::fromLocal8Bit(argv[1]));
    if (!artgen::MakeFaces(out, QString::fromLocal8Bit(argv[2]))) return 1;
    artgen::MakeCardPictures(out);
    artgen::MakeTablePictures(out);
    artgen::MakeButtonPictures(out);
    artgen::MakeMenuPictures(out);
    artgen::MakeExtraPictures(out);
    artgen::MakeFlags(out);
    artgen::MakeLamps(out);
    artgen::MakeSounds(out);
    if (out.Failed() || !out.WriteResourceList()) return 1;
    artgen::MakeContactSheets(out);
    artgen::MakeTablePreview(out);
    return 0;
}
