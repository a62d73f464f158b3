#pragma once

// What the table shows around the cards: the seat panels (game total, round
// points, the marker of the seat whose turn or trick it is), the speech
// plates (names and ordered contracts), the move clocks of server games and
// the round panel (round number, contract, the computer's progress bar).
//
// Each element is drawn whole from its state into a painter whose origin is
// the element's top-left corner; the table background is already under it.

#include <QFont>
#include <QString>
#include <QStringList>

#include "table/layout.h"

class QPainter;

namespace rovan::table {

// Numbers of a seat panel that are left as they are, or erased.
inline constexpr int KeepValue = -2000000;
inline constexpr int ClearValue = -1000000;

// The font roles of the settings: face and size scale in percent.
struct FontRoles {
    QString Decor = QStringLiteral("Comic Sans MS");
    int DecorScale = 100;
    QString Serif = QStringLiteral("Comic Sans MS");
    int SerifScale = 100;
    // base x the role's scale / 100, halves to even; 0 for an unknown role.
    int ScaledFontSize(int base, const char* role) const;
    QFont Decorative(int size, bool bold) const;
    QFont SerifFace(int size, bool bold) const;
};

struct SeatPanelState {
    bool Marked = false;
    bool HasTotal = false;
    int Total = 0;
    bool HasRoundPoints = false;
    int RoundPoints = 0;
};
// `DrawSeatPanel`'s rule on the state: mark 1 draws the marker, 2 erases it,
// anything else leaves it; a full redraw starts from an empty panel; a
// number of KeepValue leaves that number, ClearValue erases it.
void ApplySeatPanel(SeatPanelState& state, int mark, bool fullRedraw, int roundPoints, int total);
// "+12", "-7", "0".
QString TotalText(int total);

struct PlateState {
    QString Text;       // empty: the plate is cleared
    char Colour = 'y';  // 'y' yellow (names), 'b' blue (ordered contracts)
};

struct RoundPanelState {
    int RoundNo = 0;
    int Contract = 0;
    int Progress = -1;  // the computer's progress in percent, -1 when it does not think
};
// The contract's name in up to four lines (English keys of the catalogue).
QStringList ContractLineKeys(int contract);
bool ShowsNoHeartsPicture(int contract);

void DrawSeatPanel(QPainter& p, const TableLayout& l, int seat, const SeatPanelState& s, const FontRoles& f);
// The font size (pixels) a plate's text is written in: the largest of 18, 16
// and 14 (scaled) at which it fits into 150 scaled pixels, else 14.
int PlateFontSize(const TableLayout& l, const QString& text, const FontRoles& f);
// The size of a line of the round panel: the decorative face at 20 scaled
// units, smaller for a long word of some language, so that it fits the frame.
int PanelFontSize(const TableLayout& l, const QString& text, const FontRoles& f);
void DrawSpeechPlate(QPainter& p, const TableLayout& l, const PlateState& s, const FontRoles& f);
void DrawRoundPanel(QPainter& p, const TableLayout& l, const RoundPanelState& s, const FontRoles& f);
void DrawProgress(QPainter& p, const TableLayout& l, int percent, const FontRoles& f);
void DrawMoveClock(QPainter& p, const TableLayout& l, int side, int seconds, const FontRoles& f);

}  // namespace rovan::table
