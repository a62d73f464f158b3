// Contact sheets: every picture with its name on the table's green, for looking at
// what the generator drew. Not part of the resources.
#include <QPainter>

#include "art.h"

namespace artgen {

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
        sheet.copy(0, 0, kWidth, std::min(kMaxHeight, y + rowHeight + kLabel + kGap))
            .save(out.Folder() + QString("/contact-%1.png").arg(sheetNo++), "PNG");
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
        if (e.Image.isNull() || e.Image.width() > 800) continue;
        const QImage& im = e.Image;
        const int cellWidth = std::max(im.width(), 60);
        if (sheet.isNull()) fresh();
        if (x + cellWidth > kWidth - kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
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
        p.drawText(QRect(x, y + im.height() + 1, cellWidth + kGap, kLabel), Qt::AlignLeft | Qt::AlignTop,
                   e.Name);
        x += cellWidth + kGap;
        rowHeight = std::max(rowHeight, im.height());
    }
    flush();
}

}  // namespace artgen
