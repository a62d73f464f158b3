// artgen OUTPUT_FOLDER DECK.svgz
// Draws every picture, cursor and sound of the program into OUTPUT_FOLDER and writes
// OUTPUT_FOLDER/art.qrc listing them; also writes contact sheets (not resources) for
// looking at the pictures.
#include <QGuiApplication>
#include <cstdio>

#include "art.h"

int main(int argc, char** argv) {
    // Drawing needs fonts but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen OUTPUT_FOLDER DECK.svgz\n");
        return 2;
    }
    artgen::Output out(QString::fromLocal8Bit(argv[1]));
    if (!artgen::MakeFaces(out, QString::fromLocal8Bit(argv[2]))) return 1;
    artgen::MakeCardPictures(out);
    artgen::MakeTablePictures(out);
    artgen::MakeButtonPictures(out);
    artgen::MakeMenuPictures(out);
    artgen::MakeOptionsPictures(out);
    artgen::MakeSounds(out);
    if (out.Failed() || !out.WriteResourceList()) return 1;
    artgen::MakeContactSheets(out);
    artgen::MakeTablePreview(out);
    return 0;
}
