// Contact sheets: every picture with its name on the table's green, for looking at
// what the generator drew. Not part of the resources.
#include <QPainter>

#include "art.h"

namespace artgen {

// Packs each small picture left to right into rows on 1600-pixel-wide sheets, wrapping to a new
// row when a cell would cross the right margin and starting a new sheet when the next row would
// pass 1400 pixels; sheets are saved as contact-1.png, contact-2.png and so on.
void MakeContactSheets(const Output& out) {
    constexpr int kWidth = 1600;
    constexpr int kMaxHeight = 1400;
    constexpr int kGap = 8;
    constexpr int kLabel = 14;
    int sheetNo = 1;
    QImage sheet;
    int x = kGap, y = kGap, rowHeight = 0;
    auto flush = [&]() {
        if (sheet.isNull()) return;
        // The saved sheet is cropped to the height actually used, capped at 1400. For example, a
        // last row at y=500 with a tallest picture of 120 keeps 500+120+14+8 = 642 rows.
        sheet.copy(0, 0, kWidth, std::min(kMaxHeight, y + rowHeight + kLabel + kGap))
            .save(out.Folder() + QString("/contact-%1.png").arg(sheetNo++), "PNG");
        // Resetting to a null image marks that no sheet is pending, so the loop opens a fresh one
        // and the closing flush writes nothing when no picture was placed.
        sheet = QImage();
    };
    auto fresh = [&]() {
        sheet = QImage(kWidth, kMaxHeight, QImage::Format_RGB32);
        sheet.fill(QColor(34, 96, 52));
        x = kGap;
        y = kGap;
        rowHeight = 0;
    };
    for (const auto& e : out.Entries()) {
        // Null pictures and any wider than 800 are skipped, so every kept cell fits in an empty
        // row.
        if (e.Image.isNull() || e.Image.width() > 800) continue;
        const QImage& im = e.Image;
        // Cells are at least 60 wide so that a narrow picture still leaves room for its name.
        const int cellWidth = std::max(im.width(), 60);
        if (sheet.isNull()) fresh();
        // Wraps when the cell would cross the right margin: with x=1500 and a 120-wide cell, 1620
        // > 1592, so the row ends.
        if (x + cellWidth > kWidth - kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        // Checked after wrapping, so the picture's own height plus its label decides whether the
        // current sheet is saved and a new one begun at the top left.
        if (y + im.height() + kLabel > kMaxHeight) {
            flush();
            fresh();
        }
        QPainter p(&sheet);
        // A light check under transparent pictures shows their transparency.
        p.fillRect(QRect(x, y, im.width(), im.height()), QColor(34, 96, 52));
        p.drawImage(x, y, im);
        p.setPen(QColor(255, 255, 210));
        p.setFont(Font("DejaVu Sans", 10));
        // The label box takes in the gap after the cell, and it starts one pixel below the
        // picture.
        p.drawText(QRect(x, y + im.height() + 1, cellWidth + kGap, kLabel), Qt::AlignLeft | Qt::AlignTop, e.Name);
        x += cellWidth + kGap;
        // The row's height follows its tallest picture, so the next row starts below all of them.
        rowHeight = std::max(rowHeight, im.height());
    }
    // Saves the last, partly filled sheet.
    flush();
}

}  // namespace artgen

namespace artgen {
namespace {

// Linear search of the output entries for the first one whose group and name both match; returns a
// null QImage when nothing matches, so callers always get an image object back.
QImage Named(const Output& out, const QString& group, const QString& name) {
    for (const auto& e : out.Entries())
        if (e.Group == group && e.Name == name) return e.Image;
    return QImage();
}

}  // namespace

// A table of the small window put together from the pictures, to judge them side by
// side (the real table is drawn by the program).
void MakeTablePreview(const Output& out) {
    QImage im = Named(out, "pictures", "FonG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Draws a 71-by-96 outline whose four lines stop 2 pixels short of each corner, then places
    // the face inset by one pixel.
    auto card = [&](int x, int y, const QImage& face) {
        p.setPen(Qt::black);
        p.drawLine(x + 2, y, x + 68, y);
        p.drawLine(x + 2, y + 95, x + 68, y + 95);
        p.drawLine(x, y + 2, x, y + 93);
        p.drawLine(x + 70, y + 2, x + 70, y + 93);
        p.drawImage(x + 1, y + 1, face);
    };
    const QImage back = Named(out, "pictures", "Ob03We");
    const QStringList hand = {"KR07", "KR3Q", "BU09", "BU5A", "PI10", "PI4K", "CH08", "CH4K"};
    // Each card sits 16 pixels right of the one before and overlaps it, so the eight cards span x
    // from 285 to 467.
    for (int i = 0; i < 8; ++i) card(285 + i * 16, 395, Named(out, "faces/small", hand[i]));
    for (int i = 0; i < 8; ++i) card(285 + i * 16, 8, back);
    for (int i = 0; i < 7; ++i) card(10 + i * 16, 178, back);
    for (int i = 0; i < 7; ++i) card(560 + i * 16, 178, back);
    card(264 + 0, 150 + 50, Named(out, "faces/small", "CH2J"));
    card(264 + 77, 150 + 0, Named(out, "faces/small", "CH5A"));
    card(264 + 154, 150 + 50, Named(out, "faces/small", "CH09"));
    const QPoint panels[] = {{28, 300}, {123, 18}, {578, 300}, {123, 402}};
    const int totals[] = {12, -7, 0, -5};
    for (int s = 0; s < 4; ++s) {
        p.drawImage(panels[s], Named(out, "pictures", "TabloSm"));
        p.setFont(Font("Comic Neue", 28, QFont::Bold));
        p.setPen(QColor(255, 0, 255));
        // Only positive totals get a sign added: 12 becomes "+12", while -7 and 0 stay as they
        // are.
        const QString t = totals[s] > 0 ? "+" + QString::number(totals[s]) : QString::number(totals[s]);
        p.drawText(QRect(panels[s].x(), panels[s].y() + 13, 155, 34), Qt::AlignCenter, t);
        p.setFont(Font("Comic Neue", 20, QFont::Bold));
        p.setPen(QColor(0, 0, 255));
        // The small figure is -2 times the panel index: 0, -2, -4 and -6.
        p.drawText(QRect(panels[s].x() + 105, panels[s].y() + 50, 35, 31), Qt::AlignCenter, QString::number(-s * 2));
    }
    p.drawImage(28 + 22, 300 + 49, Named(out, "pictures", "Marker1"));
    const QPoint plates[] = {{23, 278}, {299, 108}, {574, 278}, {299, 372}};
    const char* names[] = {"Pierre", "Anna", "Ivan", "Mr.X"};
    for (int s = 0; s < 4; ++s) {
        // Index 1 gets the blue plate and the game's caption, while the others get yellow plates
        // and player names.
        p.drawImage(plates[s], Named(out, "pictures", s == 1 ? "SPBlue" : "SPYellow"));
        p.setFont(Font("Liberation Serif", 16, QFont::Bold));
        p.setPen(Qt::white);
        p.drawText(QRect(plates[s].x(), plates[s].y(), 160, 20), Qt::AlignCenter,
                   s == 1 ? QString("To not take hearts") : QString(names[s]));
    }
    p.drawImage(10, 5, Named(out, "pictures", "RamkaABSm"));
    p.setFont(Font("Comic Neue", 18, QFont::Bold));
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(10, 5 + 15, 110, 22), Qt::AlignHCenter, "Round: 4");
    p.setPen(QColor(128, 64, 0));
    const char* lines[] = {"To not", "take", "hearts"};
    for (int i = 0; i < 3; ++i) p.drawText(QRect(10, 5 + 34 + i * 18, 110, 20), Qt::AlignHCenter, lines[i]);
    p.drawImage(10 + 43, 5 + 100, Named(out, "pictures", "NOCH"));
    // The two table buttons: caps and middle stretched.
    for (int b = 0; b < 2; ++b) {
        // Both buttons keep x=600; the second sits 36 pixels lower, at y=456.
        const int x = 600 + b * 0, y = 420 + b * 36, w = 140;
        // Eight-pixel end caps with the middle piece stretched to w-16 = 124 pixels.
        p.drawImage(QRect(x, y, 8, 29), Named(out, "pictures", "R29_L"));
        p.drawImage(QRect(x + 8, y, w - 16, 29), Named(out, "pictures", "R29_2"));
        p.drawImage(QRect(x + w - 8, y, 8, 29), Named(out, "pictures", "R29_R"));
        p.setPen(Qt::white);
        p.setFont(Font("Comic Neue", 15, QFont::Bold));
        p.drawText(QRect(x, y, w, 29), Qt::AlignCenter, b ? "Pass" : "OK");
    }
    // Painting is ended before the image is saved.
    p.end();
    im.save(out.Folder() + "/preview-table.png", "PNG");
}

}  // namespace artgen
