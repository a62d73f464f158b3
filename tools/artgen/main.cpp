// artgen OUTPUT_FOLDER DECK.svgz
// Draws every picture, cursor and sound of the program into OUTPUT_FOLDER and writes
// OUTPUT_FOLDER/art.qrc listing them; also writes contact sheets (not resources) for
// looking at the pictures.
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "art.h"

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
            "preview-table.png (a table put together from the pictures) for looking at them.\n");
        return 0;
    }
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
