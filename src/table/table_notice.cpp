/*
 * A bold, word-wrapped label over the table that ignores the mouse and takes no focus; its place
 * and size are recomputed from the layout each time it shows. A single-shot timer hides it. Each
 * ShowText restarts that timer, so a new text replaces the old one and gets the full time again.
 */
#include "table/table_notice.h"

#include <QFontMetrics>

#include "table/words.h"

namespace rovan::table {

TableNotice::TableNotice(QWidget* table) : QLabel(table) {
    setObjectName(QStringLiteral("TableNotice"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setStyleSheet(
        QStringLiteral("QLabel { background: rgba(40, 16, 16, 215); color: #ffe680;"
                       " border: 2px solid #ffcc33; border-radius: 8px; padding: 4px 8px; }"));
    Timeout.setSingleShot(true);
    connect(&Timeout, &QTimer::timeout, this, &TableNotice::Dismiss);
    hide();
}

void TableNotice::ShowText(const QString& text, const TableLayout& layout, int fontPixels, int ms) {
    QFont f = LanguageFont(font());
    f.setBold(true);
    // The font never goes below 10 pixels, however small the layout scale.
    f.setPixelSize(std::max(10, fontPixels));
    setFont(f);
    setText(text);
    // Over the lower half of the trick area, where the player's own card will
    // lie: it is the player's turn, so that place is empty.
    const QRect table = layout.TableArea();
    // The width is the scaled 300, but never more than the table width less 8. The height follows
    // the wrapped text at that width, with the scaled 44 as its minimum.
    const int width = std::min(layout.TableWidth - 8, layout.Scaled(300));
    const int height = std::max(layout.Scaled(44), heightForWidth(width));
    QRect r(0, 0, width, height);
    // The notice is centred horizontally on the table area, with its bottom edge a scaled 8 above
    // the bottom of the table area.
    r.moveCenter(QPoint(table.center().x(), table.bottom() - layout.Scaled(8) - height / 2));
    setGeometry(r);
    show();
    raise();
    Timeout.start(ms);
}

void TableNotice::Dismiss() {
    Timeout.stop();
    hide();
}

}  // namespace rovan::table
