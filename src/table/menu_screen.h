#pragma once

// The main menu screen: the title picture, the club table of five member
// buttons under its heading, "New Player", the command and mode buttons, the
// caption and banner pictures, two animated pictures in their frames, two
// side pictures with six flickering flames and, in the large windows, the
// clock and the information board.
//
// The screen lays itself out with `DrawMainMenu` and moves one step with
// every `AnimateMainMenu` (the main window's 20 ms timer). An animation step
// repaints only the six flames and, when its figures change, the clock: the
// rest of the screen is painted once per layout.

#include <QDateTime>
#include <QMovie>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <string>

#include "table/cards_button.h"
#include "table/menu_layout.h"

namespace rovan::menu {

using table::TVokCardsButton;

// What the menu shows; the shell fills it from the settings and the club.
struct MenuView {
    int WindowSize = 1;
    QSize Table = QSize(760, 500);
    int MenuDesign = 0;  // 0 customizable, 1 purple
    // The background of the menu's design at the table size (the purple
    // table, or the chosen background and colour); none: the program's own.
    QImage BackgroundPicture;
    bool NewButtons = false;
    bool GifAnimation = true;
    bool Multiplayer = false;
    int CaptionColour = 1;
    int ClubColumn = 1;
    bool LoggedIn = false;  // a web account is logged in
    QString LanguageSuffix = QStringLiteral("Eng");
    // Font roles: faces and their sizes for this window (ScaledFontSize applied by the caller).
    QString DecorFont = QStringLiteral("Comic Sans MS");
    QString FixedFont = QStringLiteral("FixedSys");
    QString ConewFont = QStringLiteral("Courier New");
    int DecorSize20 = 20;   // ScaledFontSize(20, "decor")
    int FixedSize11 = 11;   // ScaledFontSize(11, "fixed")
    int ConewSizeRow = 16;  // ScaledFontSize(round(Scale x 16), "conew")
};

// A figure of the information board as the web services gave it: the value
// text (digits and "-"), the suffix letter and what the hint adds. Failed:
// the board keeps "00" and the hint gets the page's failure words.
struct BoardAnswer {
    bool Ok = false;
    std::string Value = "00";
    std::string Suffix;
    QString HintAdded;
};

class MenuScreen : public QWidget {
    Q_OBJECT

public:
    explicit MenuScreen(QWidget* parent = nullptr);

    // Lays out and draws the whole menu for `view`.
    void DrawMainMenu(const MenuView& view);
    // One animation step at the time `now`.
    void AnimateMainMenu(const QDateTime& now);
    // The member buttons' captions (Windows-1251 converted by the caller) and
    // the club heading.
    void SetClubTable(const std::array<QString, 5>& members, const QString& heading,
                      const std::array<QString, 3>& records);
    // Takes the words of the buttons again (the language changed).
    void ApplyLanguage();
    // The caption and banner pictures again, in `colour` 1..7.
    void SetCaptionColour(int colour);
    // Sets the fonts of the menu buttons for the current layout.
    void ApplyButtonFonts();
    // The width in pixels of a member caption in the member buttons' font.
    int MemberCaptionWidth(const QString& caption) const;
    int RecordCaptionWidth(const QString& caption) const;
    // Stops the animated pictures (the menu is left).
    void StopAnimation();

    const MenuLayout& Layout() const { return L; }
    const MenuView& View() const { return V; }
    int FlamePhase() const { return Phase; }
    int BoardPageShown() const { return ShownPage; }
    QString BoardHint() const;
    const QPixmap& BoardPicture() const { return Board; }
    // The figure of `page` arrived; a page no longer shown ignores it.
    void ShowBoardFigure(int page, const BoardAnswer& answer);
    TVokCardsButton* MemberButton(int k) const { return Members[k - 1]; }
    TVokCardsButton* NewPlayerButton() const { return Button6; }
    TVokCardsButton* TopTenButton() const { return Button9; }
    TVokCardsButton* OptionsButton() const { return Button10; }
    TVokCardsButton* ExitButton() const { return Button11; }
    TVokCardsButton* HistoryButton() const { return BHistory; }
    TVokCardsButton* ModeButton() const { return BMode; }
    TVokCardsButton* HeadingPanel() const { return Panel4; }

signals:
    void MemberClicked(int slot);
    void NewPlayerClicked();
    void TopTenClicked();
    void OptionsClicked();
    void ExitClicked();
    void HistoryClicked();
    void ModeClicked();
    void CaptionClicked();
    void HelpClicked();
    void AccountClicked();
    void TournamentClicked();
    // The board shows `page` and waits for its figure.
    void BoardFigureWanted(int page);
    // The board was clicked while it shows `page`.
    void BoardClicked(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    TVokCardsButton* MakeButton(const char* role);
    void ApplyDesignColours();
    void LoadBackground();
    void LoadCaptionPictures();
    void DrawMenuClock(const QDateTime& now);
    void DrawInfoBoard(int page);
    void PaintBoard();
    QPixmap BackgroundUnder(const QRect& rect) const;
    // Everything of the screen inside `dirty` (the widget's children paint themselves).
    void PaintArea(QPainter& p, const QRegion& dirty);
    // The three flames of a side with all that lies under them, one picture
    // for each phase, so that an animation step is two plain copies.
    void ForgetFlameTiles();
    const QPixmap& FlameTile(int side, int phase);
    QFont SmallMemberFont() const;

    MenuView V;
    MenuLayout L;
    int Phase = 0;
    bool BoardShownThisMinute = false;
    int ShownPage = 0;
    QString BoardHintText;
    std::string BoardValue = "00";
    std::string BoardSuffix;
    QString ClockShown;  // the figures the clock shows now, "hh:mm" plus the colon state

    std::array<TVokCardsButton*, 5> Members{};
    std::array<TVokCardsButton*, 3> Records{};
    TVokCardsButton* Panel4 = nullptr;
    TVokCardsButton* Button6 = nullptr;
    TVokCardsButton* Button9 = nullptr;
    TVokCardsButton* Button10 = nullptr;
    TVokCardsButton* Button11 = nullptr;
    TVokCardsButton* BHistory = nullptr;
    TVokCardsButton* BMode = nullptr;

    QPixmap Background;  // the table background at the table size
    QPixmap Title;       // "GTitle" over the background, at ImTitle's size
    QPixmap CaptionPicture, BannerPicture;
    std::array<QPixmap, 2> Frames;  // "PngMenu1", "PngMenu2"
    std::array<QPixmap, 2> SidePictures;
    std::array<QPixmap, 6> FlameFrames;
    std::array<QRect, 2> FlameGroups;                    // the flames of each side, as one rectangle
    std::array<std::array<QPixmap, 6>, 2> FlameTiles{};  // by side and phase; null until first needed
    bool FlameTilesUsable = false;                       // nothing else that moves lies under the groups
    std::array<QMovie*, 2> Movies{};
    QPixmap Clock, Board;
    std::array<QPixmap, 3> Icons;  // help, tournament, account
};

}  // namespace rovan::menu
