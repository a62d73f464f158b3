/*
 * Paints the table's seat panels, speech plates, round panel, progress bar and move clocks from
 * small state structs, each at the painter's origin. Sizes and positions come from the layout's
 * Scaled units and font sizes from FontRoles. In large windows, pictures go through a program-wide
 * cache of resized copies. ApplySeatPanel and ContractLineKeys turn raw numbers into the state and
 * text keys that the draw functions read.
 */
#include "table/panels.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <cmath>

#include "table/cards_button.h"
#include "table/pictures.h"
#include "table/words.h"

namespace rovan::table {

namespace {

// Text centred between x0 and x1 starts at x0 + the whole part of the free room / 2.
void TextCentred(QPainter& p, int x0, int x1, int y, const QString& text) {
    // Integer division truncates toward zero; e.g. x0 0, x1 155, width 40 gives x 57. A text wider
    // than the span starts left of x0.
    const QFontMetrics fm(p.font());
    const int x = x0 + (x1 - x0 - fm.horizontalAdvance(text)) / 2;
    // y is the top of the text, so the ascent moves it down to the baseline.
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

// A picture at `size`, resampled once and kept: elements repaint often
// (every frame of a flight that crosses them), their pictures never change.
QImage PictureAt(const QString& name, QSize size) {
    PictureCache& cache = PictureCache::Program();
    // The key holds the name and both dimensions, so each size of a picture gets its own cache
    // entry.
    const QString key = QStringLiteral("sized/") + name + QLatin1Char('/') + QString::number(size.width()) +
                        QLatin1Char('x') + QString::number(size.height());
    if (cache.Contains(key)) return cache.Find(key);
    QImage img = Picture(name, size);
    // Picture returns the source at its own size, or a placeholder already at `size`; only the
    // first case is resampled.
    if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.Insert(key, img);
    return img;
}

// A picture drawn as it is in the small window, stretched to `size` otherwise.
void DrawPictureFor(QPainter& p, const TableLayout& l, const QString& name, QSize size) {
    const QImage img = Picture(name, size);
    // In the small window the source is drawn unscaled only when it already has the panel's exact
    // size; otherwise the resized cached copy is used.
    if (l.WindowSize == SmallWindow && img.size() == size) p.drawImage(0, 0, img);
    else p.drawImage(0, 0, PictureAt(name, size));
}

}  // namespace

int FontRoles::ScaledFontSize(int base, const char* role) const {
    const QString r = QString::fromLatin1(role);
    int scale = 0;
    // e.g. base 30 with DecorScale 120 gives 36; "fixed" and "conew" ignore the settings and use
    // 100.
    if (r == QLatin1String("decor")) scale = DecorScale;
    else if (r == QLatin1String("serif")) scale = SerifScale;
    else if (r == QLatin1String("fixed") || r == QLatin1String("conew")) scale = 100;
    return RoundEven(double(base) * scale / 100.0);
}

QFont FontRoles::Decorative(int size, bool bold) const {
    QFont f(Decor);
    // A computed size of 0 or less, e.g. from an unknown role, is raised to one pixel.
    f.setPixelSize(std::max(1, size));
    f.setBold(bold);
    return LanguageFont(f);
}

QFont FontRoles::SerifFace(int size, bool bold) const {
    QFont f(Serif);
    f.setPixelSize(std::max(1, size));
    f.setBold(bold);
    return LanguageFont(f);
}

void ApplySeatPanel(SeatPanelState& s, int mark, bool fullRedraw, int roundPoints, int total) {
    // The reset comes first, so on a full redraw a KeepValue number ends up absent rather than
    // kept.
    if (fullRedraw) s = SeatPanelState{};
    if (mark == 1) s.Marked = true;
    if (mark == 2) s.Marked = false;
    if (total == ClearValue) s.HasTotal = false;
    else if (total != KeepValue) {
        s.HasTotal = true;
        s.Total = total;
    }
    if (roundPoints == ClearValue) s.HasRoundPoints = false;
    else if (roundPoints != KeepValue) {
        s.HasRoundPoints = true;
        s.RoundPoints = roundPoints;
    }
}

// Only positive totals get a sign; 0 prints as "0".
QString TotalText(int total) { return total > 0 ? QStringLiteral("+%1").arg(total) : QString::number(total); }

QStringList ContractLineKeys(int contract) {
    static const char* const Items[] = {"tricks", "boys", "girls", "hearts", "Rovan", "two"};
    if (contract >= 1 && contract <= 6) {
        QStringList lines = {QStringLiteral("To not"), QStringLiteral("take"),
                             QString::fromLatin1(Items[contract - 1])};
        if (contract == 6) lines << QStringLiteral("last");
        return lines;
    }
    if (contract == 7) return {QStringLiteral("To not"), QStringLiteral("take"), QStringLiteral("all")};
    if (contract >= 8 && contract <= 14) {
        static const char* const Positive[] = {"tricks#2", "boys", "girls", "hearts", "Rovan", "two", "all"};
        // The empty first line keeps the positive contracts one row lower, because DrawRoundPanel
        // skips empty keys but not their row. e.g. contract 10 gives Positive[2], "girls".
        QStringList lines = {QString(), QStringLiteral("To Take"), QString::fromLatin1(Positive[contract - 8])};
        if (contract == 13) lines << QStringLiteral("last");
        return lines;
    }
    return {};
}

bool ShowsNoHeartsPicture(int contract) {
    // These are the contracts whose last key is "hearts", "Rovan" or "all", in both the negative
    // and the positive list.
    return contract == 4 || contract == 5 || contract == 7 || contract == 11 || contract == 12 || contract == 14;
}

void DrawSeatPanel(QPainter& p, const TableLayout& l, int seat, const SeatPanelState& s, const FontRoles& f) {
    const QSize size(l.Scaled(155), l.Scaled(95));
    DrawPictureFor(p, l, l.WindowSize == SmallWindow ? QStringLiteral("TabloSm") : QStringLiteral("TabloBg"), size);
    if (s.Marked) {
        // Seats 1 and 3 get the upright marker (20 x 30), the others the sideways one (30 x 20).
        const bool upright = seat == 1 || seat == 3;
        if (l.WindowSize == SmallWindow) {
            const QImage marker = Picture(upright ? QStringLiteral("Marker1") : QStringLiteral("Marker2"),
                                          upright ? QSize(20, 30) : QSize(30, 20));
            // The small window's marker positions are fixed pixels, not scaled units.
            p.drawImage(upright ? QPoint(22, 49) : QPoint(18, 54), marker);
        } else if (upright) {
            p.drawImage(l.Scaled(23), l.Scaled(49), PictureAt(QStringLiteral("Hand_Up"), {l.Scaled(20), l.Scaled(30)}));
        } else {
            p.drawImage(l.Scaled(18), l.Scaled(54),
                        PictureAt(QStringLiteral("Hand_Right"), {l.Scaled(30), l.Scaled(20)}));
        }
    }
    if (s.HasTotal) {
        p.setFont(f.Decorative(f.ScaledFontSize(l.Scaled(30), "decor"), false));
        p.setPen(QColor(FromBgr(0xFF00FF)));
        TextCentred(p, 0, l.Scaled(155), l.Scaled(16), TotalText(s.Total));
    }
    if (s.HasRoundPoints) {
        p.setFont(f.Decorative(f.ScaledFontSize(l.Scaled(20), "decor"), false));
        p.setPen(QColor(FromBgr(0xFF0000)));
        // Round points are centred in the span from 105 to 142 scaled units, not across the whole
        // panel.
        TextCentred(p, l.Scaled(105), l.Scaled(142), l.Scaled(54), QString::number(s.RoundPoints));
    }
}

int PlateFontSize(const TableLayout& l, const QString& text, const FontRoles& f) {
    // The width is measured on the trimmed text.
    const QString shown = text.trimmed();
    for (int base : {18, 16}) {
        const int size = f.ScaledFontSize(l.Scaled(base), "serif");
        // Returns the larger size whenever it fits; e.g. in a layout where Scaled(150) is 150, a
        // text 140 pixels wide at 18 stays at 18.
        if (QFontMetrics(f.SerifFace(size, true)).horizontalAdvance(shown) <= l.Scaled(150)) return size;
    }
    // A long contract name of some languages goes on getting smaller, rather
    // than running off the plate.
    int size = f.ScaledFontSize(l.Scaled(14), "serif");
    while (size > 8 && QFontMetrics(f.SerifFace(size, true)).horizontalAdvance(shown) > l.Scaled(150)) --size;
    // The size never goes below 8, so a very long text can still be wider than the plate.
    return size;
}

int PanelFontSize(const TableLayout& l, const QString& text, const FontRoles& f) {
    // The frame's border and its corner pips take 10 design pixels on each side.
    const int room = l.Scaled(110) - 2 * l.Scaled(10);
    int size = f.ScaledFontSize(l.Scaled(20), "decor");
    while (size > 8 && QFontMetrics(f.Decorative(size, true)).horizontalAdvance(text) > room) --size;
    return size;
}

void DrawSpeechPlate(QPainter& p, const TableLayout& l, const PlateState& s, const FontRoles& f) {
    QString text = s.Text;
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    // Trailing spaces alone count as empty, and nothing is drawn over the background.
    if (text.isEmpty()) return;
    const QSize size(l.Scaled(160), l.Scaled(20));
    QString name = s.Colour == 'b' ? QStringLiteral("SPBlue") : QStringLiteral("SPYellow");
    if (l.WindowSize != SmallWindow) name += QLatin1Char('B');
    DrawPictureFor(p, l, name, size);
    p.setFont(f.SerifFace(PlateFontSize(l, text, f), true));
    p.setPen(Qt::white);
    const QFontMetrics fm(p.font());
    // Centres the line vertically; e.g. plate height 20 and font height 16 give a top of 2.
    TextCentred(p, 0, l.Scaled(160), RoundEven((size.height() - fm.height()) / 2.0), text);
}

void DrawRoundPanel(QPainter& p, const TableLayout& l, const RoundPanelState& s, const FontRoles& f) {
    const QSize size(l.Scaled(110), l.Scaled(160));
    DrawPictureFor(p, l, l.WindowSize == SmallWindow ? QStringLiteral("RamkaABSm") : QStringLiteral("RamkaABBg"), size);
    const QString round = W("Round:") + QLatin1Char(' ') + QString::number(s.RoundNo);
    p.setFont(f.Decorative(PanelFontSize(l, round, f), true));
    p.setPen(QColor(FromBgr(0xFF0000)));
    TextCentred(p, 0, size.width(), l.Scaled(15), round);
    if (s.Contract >= 1 && s.Contract <= 14) {
        const bool noHearts = ShowsNoHeartsPicture(s.Contract);
        // With the no-hearts picture, the rows move up to leave room for it at 100 scaled units.
        const std::array<int, 4> ys =
            noHearts ? std::array<int, 4>{34, 52, 70, 88} : std::array<int, 4>{45, 65, 85, 105};
        p.setPen(QColor(FromBgr(0x004080)));
        const QStringList keys = ContractLineKeys(s.Contract);
        // At most four lines are drawn; the index keeps its row even when an empty key is skipped.
        for (int i = 0; i < keys.size() && i < 4; ++i) {
            if (keys[i].isEmpty()) continue;
            const QString line = W(keys[i].toStdString());
            p.setFont(f.Decorative(PanelFontSize(l, line, f), true));
            TextCentred(p, 0, size.width(), l.Scaled(ys[i]), line);
        }
        if (noHearts) {
            if (l.WindowSize == SmallWindow) p.drawImage(43, 100, Picture(QStringLiteral("NOCH"), {24, 24}));
            else
                p.drawImage(RoundEven(size.width() / 2.0) - 15, l.Scaled(100),
                            Picture(QStringLiteral("NOCHB"), {30, 30}));
        }
    }
    if (s.Progress >= 0) DrawProgress(p, l, s.Progress, f);
}

void DrawProgress(QPainter& p, const TableLayout& l, int percent, const FontRoles& f) {
    // A frame of 70 x 15 scaled units at (20, 125), filled to the percentage.
    const QRect frame(l.Scaled(20), l.Scaled(125), l.Scaled(70), l.Scaled(15));
    p.setPen(QColor(FromBgr(128)));
    p.setBrush(QColor(FromBgr(0xC8FFFF)));
    // Shrinking by one pixel keeps the one-pixel outline inside the frame's rectangle.
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    // e.g. 50 percent of a 70-pixel bar fills 35 pixels; 0 draws no fill.
    const int filled = RoundEven(percent * l.Scaled(70) / 100.0);
    if (filled > 0) {
        p.setBrush(QColor(FromBgr(13158655)));
        p.drawRect(QRect(frame.left(), frame.top(), filled, frame.height()).adjusted(0, 0, -1, -1));
    }
    // The percentage is written inside the bar, where the narrow panel shows it whole.
    QFont font = f.SerifFace(std::max(8, std::min(f.ScaledFontSize(16, "serif"), frame.height() - 2)), false);
    p.setFont(font);
    p.setPen(QColor(FromBgr(255)));
    p.setBrush(Qt::NoBrush);
    p.drawText(frame, Qt::AlignCenter, QStringLiteral("%1%").arg(percent));
}

void DrawMoveClock(QPainter& p, const TableLayout& l, int side, int seconds, const FontRoles& f) {
    // A negative number of seconds draws nothing, which hides the clock.
    if (seconds < 0) return;
    const bool red = seconds < 8;
    // The 20 x 20 size only applies to the placeholder; the picture is stretched to `side` x
    // `side`.
    p.drawImage(QRect(0, 0, side, side),
                Picture(red ? QStringLiteral("GTimerR") : QStringLiteral("GTimerY"), {20, 20}));
    p.setFont(f.SerifFace(f.ScaledFontSize(l.Scaled(18), "serif"), true));
    p.setPen(QColor(FromBgr(red ? 0x00FFFF : 0x0000FF)));
    const QFontMetrics fm(p.font());
    TextCentred(p, 0, side, RoundEven((side - fm.height()) / 2.0), QString::number(seconds));
}

}  // namespace rovan::table
