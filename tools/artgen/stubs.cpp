#include <QPainter>
#include "art.h"
namespace artgen {
namespace {
void Placeholder(Output& out, const QString& name, int w, int h) {
    QImage im = Blank(w, h);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(60, 90, 160));
    p.setPen(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    p.setFont(Font("DejaVu Sans", std::min(12, h / 2)));
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, name);
    p.end();
    out.Picture("pictures", name, im);
}
}  // namespace
void MakeCardPictures(Output& out) {
    const char* days[] = {"Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th", "Ob05Fr", "Ob06Su", "Ob07Su"};
    for (const char* d : days) {
        Placeholder(out, d, 69, 94);
        Placeholder(out, QString(d) + "B", 146, 198);
    }
    for (const char* s : {"Cher", "Bubi", "Kres", "Piki"}) {
        Placeholder(out, s, 20, 20);
        Placeholder(out, QString(s) + "B", 40, 40);
    }
}
void MakeTablePictures(Output& out) {
    Placeholder(out, "FonG", 760, 500);
    Placeholder(out, "TabloSm", 155, 95);
    Placeholder(out, "TabloBg", 310, 190);
}
void MakeButtonPictures(Output&) {}
void MakeMenuPictures(Output&) {}
void MakeSounds(Output&) {}
void MakeContactSheets(const Output&) {}
}  // namespace artgen
