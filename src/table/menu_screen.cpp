/*
 * The main menu widget. It owns the buttons, the two animations and the composed pictures, and
 * paints the background, pictures, flames and board itself. DrawMainMenu takes a MenuView into V,
 * computes the layout L, rebuilds the background when needed, and then builds every picture over
 * it, places the buttons and sets their fonts. Each AnimateMainMenu call advances the flame phase
 * and the clock, and once a minute changes the board page. DrawInfoBoard shows the waiting state
 * and emits BoardFigureWanted, and ShowBoardFigure puts in the answer. paintEvent repaints only
 * the dirty region, from cached flame tiles when just the flames changed.
 */
#include "table/menu_screen.h"

#include <QFile>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "lang/qt_language.h"
#include "lang/qword.h"
#include "table/menu_pictures.h"

namespace rovan::menu {

namespace {

// Names of the pictures the design of this screen uses beyond the ones the
// menu's rules name.
constexpr const char* SideLeftName = "SvLeft";
constexpr const char* SideRightName = "SvRight";
constexpr const char* FlamePrefix = "Flame";  // "Flame0" .. "Flame5"
// In the order of Icons and of the places ImHp, ImTR and ImAc.
constexpr std::array<const char*, 3> IconNames = {"GHelp", "GTour", "Account48"};

// The board's pages: hint word, the text added on failure, icon.
struct BoardPageInfo {
    // Translated with lang::W; while a figure is awaited it is followed by "...".
    const char* Hint;
    // Added after the translated hint when an answer fails.
    const char* Failure;
    const char* Icon;
};
// Indexed by page - 1, so only pages 1..7 may be looked up.
constexpr std::array<BoardPageInfo, 7> BoardPages = {{
    {"Dynamic IQ for Windows (percent)", ": NO CONNECT", "Windows"},
    {"Games played with PC", ": NO CONNECT", "Windows"},
    {"Best Windows Player: ", "NO CONNECT", "Windows"},
    {"Best Android Player: ", "NO CONNECT", "Android"},
    {"The best player of games from under the account: ", "NO CONNECT", "Account48"},
    {"Voks", ": NO CONNECT", "GVoks128"},
    {"Club members: ", " NO CONNECT", "Account48"},
}};

// Colour constants here are written in BGR order and converted by FromBgr.
QColor Bgr(unsigned bgr) { return QColor(table::FromBgr(bgr)); }

QPixmap PictureAt(const char* name, QSize fallback) { return Picture(name, fallback); }

}  // namespace

// Buttons, animations and the flame and icon pictures are made once here. Geometry, colours, fonts
// and the composed pictures wait for DrawMainMenu.
MenuScreen::MenuScreen(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    for (int k = 0; k < 5; ++k) {
        Members[k] = MakeButton("member");
        // k is captured by value, so each button reports its own 1-based number.
        connect(Members[k], &QPushButton::clicked, this, [this, k] { emit MemberClicked(k + 1); });
    }
    for (auto& r : Records) {
        r = MakeButton("record");
        r->hide();
    }
    Panel4 = MakeButton("heading");
    Panel4->setFocusPolicy(Qt::NoFocus);
    // Clicks on the heading go through to this widget instead of pressing it.
    Panel4->setAttribute(Qt::WA_TransparentForMouseEvents);
    Button6 = MakeButton("command");
    Button9 = MakeButton("command");
    Button10 = MakeButton("command");
    Button11 = MakeButton("command");
    BHistory = MakeButton("command");
    BMode = MakeButton("command");
    Button9->setToolTip(QStringLiteral("20"));
    connect(Button6, &QPushButton::clicked, this, &MenuScreen::NewPlayerClicked);
    connect(Button9, &QPushButton::clicked, this, &MenuScreen::TopTenClicked);
    connect(Button10, &QPushButton::clicked, this, &MenuScreen::OptionsClicked);
    connect(Button11, &QPushButton::clicked, this, &MenuScreen::ExitClicked);
    connect(BHistory, &QPushButton::clicked, this, &MenuScreen::HistoryClicked);
    connect(BMode, &QPushButton::clicked, this, &MenuScreen::ModeClicked);

    for (int i = 0; i < 2; ++i) {
        // The animated pictures are GIF resources; a missing one leaves its frame alone.
        const QString name = QStringLiteral("GifMenu%1").arg(i + 1);
        QString path = QStringLiteral(":/gifs/%1.gif").arg(name);
        // Falls back to the pictures folder; a path that exists in neither gives a movie that
        // fails isValid, and later code checks that.
        if (!QFile::exists(path)) path = QStringLiteral(":/pictures/%1.gif").arg(name);
        Movies[i] = new QMovie(path, QByteArray(), this);
        Movies[i]->setCacheMode(QMovie::CacheAll);
        // Repaints only that picture's place, read from L at the time of the frame, so it follows
        // a later relayout.
        connect(Movies[i], &QMovie::frameChanged, this, [this, i] { update(i == 0 ? L.Gif1 : L.Gif2); });
    }
    for (int f = 0; f < 6; ++f) FlameFrames[f] = PictureAt((FlamePrefix + std::to_string(f)).c_str(), QSize(20, 30));
    for (int i = 0; i < 3; ++i) Icons[i] = PictureAt(IconNames[i], QSize(48, 48));
    ApplyLanguage();
}

TVokCardsButton* MenuScreen::MakeButton(const char* role) {
    auto* b = new TVokCardsButton(this);
    b->setObjectName(QString::fromLatin1(role));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void MenuScreen::ApplyLanguage() {
    using lang::W;
    Button6->setText(W("New Player"));
    Button9->setText(W("Top Ten"));
    Button10->setText(W("Options"));
    Button11->setText(W("Exit"));
    BHistory->setText(W("History"));
    BMode->setText(W("Mode"));
    // Only ClubColumn 2 gets the "Rating" heading; every other value gets "Score".
    const char* heading =
        V.ClubColumn == 2 ? " The members of club    Games   Rating " : " The members of club    Games    Score ";
    Panel4->setText(W(heading));
}

// DrawMainMenu calls ApplyLanguage, which resets Panel4's text, so a heading set here lasts only
// if this runs after DrawMainMenu.
void MenuScreen::SetClubTable(const std::array<QString, 5>& members, const QString& heading,
                              const std::array<QString, 3>& records) {
    for (int k = 0; k < 5; ++k) Members[k]->setText(members[k]);
    for (int k = 0; k < 3; ++k) Records[k]->setText(records[k]);
    Panel4->setText(heading);
}

void MenuScreen::ApplyDesignColours() {
    const bool purple = V.MenuDesign == 1;
    const QColor mouse = Bgr(0x00FFFF);
    // Sets the whole styling of one button; the light level defaults to 0.
    auto paint = [&](TVokCardsButton* b, table::TColorSB scheme, unsigned text, int light = 0) {
        b->SetColorSB(scheme);
        b->SetKLightSB(light);
        b->SetFontColor(Bgr(text));
        b->SetLightFont(true);
        b->SetColorMouse(mouse);
        b->SetNata(V.NewButtons);
    };
    for (int k = 0; k < 5; ++k) paint(Members[k], purple ? table::DCards : table::DNavy, purple ? 0x32AFC8 : 0xFFFF00);
    paint(Button6, purple ? table::DCards : table::DNavy, purple ? 0x32AFC8 : 0xFFFF00);
    for (TVokCardsButton* b : {Button9, Button10, Button11, BHistory, BMode})
        paint(b, purple ? table::DCards : table::DRed, purple ? 0x32AFC8 : 0xFFFFFF);
    if (purple) paint(Panel4, table::DCards, 0x323280, 50);
    else paint(Panel4, table::DBlue, V.NewButtons ? 0xFF0000 : 0xFFFFC8);
    // Turned off after paint, which turns it on for every button.
    Panel4->SetLightFont(false);
    for (int k = 0; k < 3; ++k) {
        paint(Records[k], purple ? table::DCards : table::DNavy, V.NewButtons ? 0xFFFFFF : 0xFFC8FF);
        // The medals show only with the new buttons at a scale of 1.6 or more; otherwise a null
        // pixmap clears the glyph. DrawMainMenu calls this after L is recomputed, so L.S.Scale is
        // current.
        const bool medal = V.NewButtons && L.S.Scale >= 1.6;
        Records[k]->SetGlyph(medal ? Picture("GMEDAL0" + std::to_string(k + 1)) : QPixmap());
    }
}

void MenuScreen::LoadBackground() {
    // The table background: "FonG" in the small window, "FonGB" stretched to
    // the table in the others.
    const QSize size = V.Table;
    // A supplied background wins and is scaled to the table unless it already has the table's
    // size.
    if (!V.BackgroundPicture.isNull()) {
        Background =
            QPixmap::fromImage(V.BackgroundPicture.size() == size
                                   ? V.BackgroundPicture
                                   : V.BackgroundPicture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    QPixmap bg;
    if (V.WindowSize != 1 && HasPicture("FonGB")) bg = Picture("FonGB");
    if (bg.isNull() || bg.size() == QSize(1, 1)) bg = Picture("FonG", QSize(760, 500));
    Background = QPixmap(size);
    Background.fill(QColor(0x00, 0x60, 0x30));
    QPainter p(&Background);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The small window tiles the picture; the others stretch it over the whole table.
    if (V.WindowSize == 1) p.drawTiledPixmap(QRect(QPoint(0, 0), size), bg);
    else p.drawPixmap(QRect(QPoint(0, 0), size), bg);
}

// The composed pictures start from this copy, so their transparent parts show the table; it has to
// follow LoadBackground.
QPixmap MenuScreen::BackgroundUnder(const QRect& rect) const { return Background.copy(rect); }

void MenuScreen::LoadCaptionPictures() {
    // The picture is recoloured by CaptionColour and stretched to its place, so a missing one
    // leaves just the background under it.
    auto make = [&](const std::string& name, const QRect& place) {
        QImage picture = Picture(name, place.size()).toImage();
        picture = RecolourPicture(picture, V.CaptionColour);
        QPixmap out = BackgroundUnder(place);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), place.size()), picture);
        return out;
    };
    CaptionPicture = make("Cap" + V.LanguageSuffix.toStdString(), L.Caption);
    BannerPicture = make(V.Multiplayer ? "Net__" : "Elite", L.Banner);
}

void MenuScreen::SetCaptionColour(int colour) {
    V.CaptionColour = colour;
    LoadCaptionPictures();
    // The cached flame tiles were painted with the old caption and banner under any flames they
    // overlap, so they are dropped.
    ForgetFlameTiles();
    update(L.Caption);
    update(L.Banner);
}

void MenuScreen::DrawMainMenu(const MenuView& view) {
    // Compared before V is replaced: the background is rebuilt only when the table size, the
    // window size or the background picture (by cacheKey) changes, or when none has been made.
    const bool sizeChanged = view.Table != V.Table || Background.isNull() || view.WindowSize != V.WindowSize ||
                             view.BackgroundPicture.cacheKey() != V.BackgroundPicture.cacheKey();
    V = view;
    L = LayoutMenu(V.WindowSize, V.Table.width(), V.Table.height());
    if (size() != V.Table) resize(V.Table);
    if (sizeChanged) LoadBackground();

    // Runs after L is recomputed, since the record medals depend on the new scale.
    ApplyDesignColours();

    // The title picture, scaled to its control over the background under it.
    Title = BackgroundUnder(L.ImTitle);
    {
        QPainter p(&Title);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(QPoint(0, 0), L.ImTitle.size()), Picture("GTitle", L.ImTitle.size()));
    }

    auto place = [&](TVokCardsButton* b, const QRect& r) {
        b->setGeometry(r);
        b->show();
    };
    for (int k = 0; k < 5; ++k) place(Members[k], L.Members[k]);
    place(Button6, L.Button6);
    place(Panel4, L.Panel4);
    place(Button9, L.Button9);
    place(Button10, L.Button10);
    place(Button11, L.Button11);
    place(BMode, L.BMode);
    place(BHistory, L.BHistory);
    // The records get their places but stay hidden.
    for (int k = 0; k < 3; ++k) {
        Records[k]->setGeometry(L.Records[k]);
        Records[k]->hide();
    }
    // Resets every button text, Panel4 included, so club texts from SetClubTable must come after
    // this call.
    ApplyLanguage();
    LoadCaptionPictures();

    for (int i = 0; i < 2; ++i) {
        // Frames and animations are made at their place's size once, not
        // stretched at every frame of the animation.
        const QSize frameSize = (i == 0 ? L.Gif1 : L.Gif2).size();
        Frames[i] = Picture("PngMenu" + std::to_string(i + 1), QSize(160, 200));
        if (Frames[i].size() != frameSize)
            Frames[i] = Frames[i].scaled(frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Movies[i]->stop();
        // The movie is stopped before its frame size changes; jumping to frame 0 makes the first
        // frame show even when animation is off.
        Movies[i]->setScaledSize(frameSize);
        if (Movies[i]->isValid()) {
            Movies[i]->jumpToFrame(0);
            if (V.GifAnimation) Movies[i]->start();
        }
    }
    SidePictures[0] = Picture(SideLeftName, QSize(100, 200));
    SidePictures[1] = Picture(SideRightName, QSize(100, 200));

    // Cleared so that DrawMenuClock redraws over the new background even if the time text has not
    // changed.
    ClockShown.clear();
    if (L.Clocks) {
        const QDateTime now = QDateTime::currentDateTime();
        DrawMenuClock(now);
        // The board page is asked for at once rather than at the next minute's second 1.
        DrawInfoBoard(menu::BoardPage(now.time().minute(), V.LoggedIn));
    }
    // Fonts come last: the fitting needs the final texts and the button widths set above.
    ApplyButtonFonts();
    ForgetFlameTiles();
    update();
}

void MenuScreen::ApplyButtonFonts() {
    const double k = V.WindowSize == 1 ? 1.0 : 0.9;
    QFont decor = lang::LanguageFont(QFont(V.DecorFont));
    decor.setBold(true);
    // The decor role's height is a cell height in pixels (the letters and
    // their leading); the face's pixel size is about four fifths of it.
    decor.setPixelSize(std::max(6, RoundEven(V.DecorSize20 * L.S.Scale * k * 0.8)));
    for (TVokCardsButton* b : {Button6, Button9, Button10, Button11, BMode, BHistory}) {
        // A caption longer than its button (a long word of some language) is
        // written smaller rather than cut by the button's caps.
        QFont own = decor;
        // The room is the width less both caps and 6 pixels of margin.
        const int room = b->width() - 2 * table::DesignOfHeight(b->height()).CapWidth - 6;
        // Shrinks one pixel at a time down to 8; a text that still does not fit stays at 8 pixels.
        while (own.pixelSize() > 8 && QFontMetrics(own).horizontalAdvance(b->text()) > room)
            own.setPixelSize(own.pixelSize() - 1);
        b->setFont(own);
    }

    QFont fixed = SmallMemberFont();
    if (V.WindowSize != 1) {
        // The larger windows write the club in the "conew" face, its size
        // taken as the character height in pixels so the caption keeps its
        // place in the wider button.
        fixed = lang::LanguageFont(QFont(V.ConewFont));
        fixed.setPixelSize(std::max(6, V.ConewSizeRow));
        fixed.setBold(true);
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
    }
    // Members, records and heading share one fixed-pitch font, so the heading's columns line up
    // over the member captions.
    for (TVokCardsButton* b : Members) b->setFont(fixed);
    for (TVokCardsButton* b : Records) b->setFont(fixed);
    Panel4->setFont(fixed);
}

QFont MenuScreen::SmallMemberFont() const {
    QFont fixed = lang::LanguageFont(QFont(V.FixedFont));
    fixed.setPointSize(std::max(5, V.FixedSize11));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    return fixed;
}

// Captions are fitted in the small window's font, so a name reads the same
// at every window size.
int MenuScreen::MemberCaptionWidth(const QString& caption) const {
    return QFontMetrics(SmallMemberFont()).horizontalAdvance(caption);
}

int MenuScreen::RecordCaptionWidth(const QString& caption) const {
    return QFontMetrics(SmallMemberFont()).horizontalAdvance(caption);
}

void MenuScreen::StopAnimation() {
    // Only the two movies stop; the flames and clock go on with AnimateMainMenu.
    for (QMovie* m : Movies) m->stop();
}

void MenuScreen::AnimateMainMenu(const QDateTime& now) {
    // The flames: each of the six shows the frame its phase gives. One region
    // of six small rectangles, not their bounding box.
    update(QRegion(FlameGroups[0]) + QRegion(FlameGroups[1]));
    Phase = (Phase + 1) % 6;

    if (!L.Clocks) return;
    DrawMenuClock(now);
    // The board changes once a minute, at second 1; the flag keeps repeated calls in that second
    // from asking again and is cleared in every other second.
    if (now.time().second() == 1) {
        if (!BoardShownThisMinute) {
            BoardShownThisMinute = true;
            DrawInfoBoard(menu::BoardPage(now.time().minute(), V.LoggedIn));
        }
    } else {
        BoardShownThisMinute = false;
    }
}

void MenuScreen::DrawMenuClock(const QDateTime& now) {
    if (L.S.Scale < 1.6) return;
    const QTime t = now.time();
    // The colon shows in the second half of each second; as part of the compared text, its change
    // forces a redraw.
    const bool colon = t.msec() > 500;
    const QString shown = t.toString(QStringLiteral("hh:mm")) + (colon ? QStringLiteral(":") : QString());
    if (shown == ClockShown) return;  // nothing the clock shows has changed
    ClockShown = shown;
    // Built over the background at Clock1, so the clock face's transparent parts show the table.
    Clock = BackgroundUnder(L.Clock1);
    QPainter p(&Clock);
    p.drawPixmap(0, 0, Picture("GClockBG", QSize(115, 64)));
    for (const ClockDigit& d : ClockDigits(t.hour(), t.minute()))
        p.drawPixmap(d.X, 15, Picture("GBClock" + std::to_string(d.Digit)));
    if (colon) p.drawPixmap(55, 24, Picture("GBClockP"));
    p.end();
    update(L.Clock1);
}

void MenuScreen::DrawInfoBoard(int page) {
    if (L.S.Scale < 1.6) return;
    // Kept so that ShowBoardFigure drops answers for a page no longer shown.
    ShownPage = page;
    // The figure comes from the web services; while it is on its way the
    // board shows "00" and the hint says it is waiting.
    const BoardPageInfo& info = BoardPages[page - 1];
    BoardValue = "00";
    BoardSuffix.clear();
    BoardHintText = lang::W(info.Hint) + QStringLiteral("...");
    PaintBoard();
    // Emitted after the waiting state is painted, so an answer delivered during the emit replaces
    // it.
    emit BoardFigureWanted(page);
}

void MenuScreen::ShowBoardFigure(int page, const BoardAnswer& answer) {
    // Answers for any page but the one shown are ignored.
    if (page != ShownPage || page < 1 || page > 7) return;
    const BoardPageInfo& info = BoardPages[page - 1];
    if (answer.Ok) {
        BoardValue = answer.Value;
        BoardSuffix = answer.Suffix;
        BoardHintText = lang::W(info.Hint) + answer.HintAdded;
    } else {
        BoardValue = "00";
        BoardSuffix.clear();
        BoardHintText = lang::W(info.Hint) + lang::W(info.Failure);
    }
    PaintBoard();
}

void MenuScreen::PaintBoard() {
    const int page = ShownPage;
    if (page < 1 || page > 7 || !L.Clocks) return;
    const BoardPageInfo& info = BoardPages[page - 1];
    const std::string set(BoardDigitSet(page));
    const std::string& value = BoardValue;

    Board = BackgroundUnder(L.Clock2);
    QPainter p(&Board);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(0, 0, Picture("GClockBG", QSize(115, 64)));
    p.drawPixmap(QRect(10, 10, 16, 16), Picture(info.Icon, QSize(16, 16)));
    // A value longer than six characters gets no positions: the board then shows its face, icon
    // and labels without digits.
    const DigitPlacement place = BoardDigits(static_cast<int>(value.size()));
    for (std::size_t i = 0; i < place.X.size(); ++i) {
        // A minus sign uses the set's picture with suffix "M"; any other character is appended as
        // it is, so set "GRClock" and '7' give "GRClock7".
        const std::string name = set + (value[i] == '-' ? std::string("M") : std::string(1, value[i]));
        const QPixmap digit = Picture(name);
        if (place.Width > 0) p.drawPixmap(QRect(place.X[i], 15, place.Width, place.Height), digit);
        else p.drawPixmap(place.X[i], 15, digit);
    }
    if (!BoardSuffix.empty()) {
        QFont letter = lang::LanguageFont(QFont(QStringLiteral("MS Sans Serif")));
        letter.setBold(true);
        letter.setPointSize(12);
        p.setFont(letter);
        p.setPen(Bgr(0xFFFF00));
        // The ascent turns the wanted top, y 25, into the baseline drawText needs.
        p.drawText(QPoint(90, 25 + QFontMetrics(letter).ascent()), QString::fromStdString(BoardSuffix));
    }
    QFont small = lang::LanguageFont(QFont(QStringLiteral("MS Sans Serif")));
    small.setBold(true);
    small.setPointSize(8);
    p.setFont(small);
    // Only pages 1 and 2 get a small label at the top right.
    if (page == 1) {
        p.setPen(Bgr(0x0000FF));
        p.drawText(QPoint(90, 10 + QFontMetrics(small).ascent()), QStringLiteral("IQ"));
    } else if (page == 2) {
        p.setPen(Bgr(0xFFFF00));
        p.drawText(QPoint(90, 10 + QFontMetrics(small).ascent()), QStringLiteral("D"));
    }
    p.end();
    update(L.Clock2);
}

QString MenuScreen::BoardHint() const { return BoardHintText; }

void MenuScreen::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Only the parts that changed are painted: an animation step asks for the
    // two groups of flames (and now and then a picture or the clock), and the
    // rectangle around them all would be most of the window.
    const QRegion& dirty = event->region();
    if (FlameTilesUsable && !Background.isNull()) {
        const QRegion groups = QRegion(FlameGroups[0]) + QRegion(FlameGroups[1]);
        // The fast path applies only when every dirty part lies inside the two flame groups; each
        // group that is touched is then drawn whole from its tile for the current phase.
        if ((dirty - groups).isEmpty()) {
            for (int side = 0; side < 2; ++side)
                if (dirty.intersects(FlameGroups[side]))
                    p.drawPixmap(FlameGroups[side].topLeft(), FlameTile(side, Phase));
            return;
        }
    }
    PaintArea(p, dirty);
}

// Drops the cached tiles and recomputes each side's group as the bounding rectangle of its three
// flames.
void MenuScreen::ForgetFlameTiles() {
    for (auto& side : FlameTiles)
        for (QPixmap& tile : side) tile = QPixmap();
    FlameGroups[0] = L.Flames[0].united(L.Flames[1]).united(L.Flames[2]);
    FlameGroups[1] = L.Flames[3].united(L.Flames[4]).united(L.Flames[5]);
    // Only where nothing else that changes lies under a group may its
    // pictures stand for it.
    FlameTilesUsable = true;
    // A group that overlaps an animation or a clock would show stale content from a tile, so any
    // such overlap turns the tiles off.
    for (const QRect& group : FlameGroups)
        for (const QRect& moving : {L.Gif1, L.Gif2, L.Clock1, L.Clock2})
            if (group.intersects(moving)) FlameTilesUsable = false;
}

// Tiles are made lazily: the group's area is painted by PaintArea with Phase set to the wanted
// phase and then restored, and the translation maps window coordinates onto the tile.
const QPixmap& MenuScreen::FlameTile(int side, int phase) {
    QPixmap& tile = FlameTiles[static_cast<std::size_t>(side)][static_cast<std::size_t>(phase)];
    if (tile.isNull()) {
        const QRect group = FlameGroups[static_cast<std::size_t>(side)];
        tile = QPixmap(group.size());
        QPainter p(&tile);
        p.translate(-group.topLeft());
        const int shown = Phase;
        Phase = phase;
        PaintArea(p, QRegion(group));
        Phase = shown;
    }
    return tile;
}

// Draws in stacking order, each later picture over the earlier ones: background, caption, banner,
// title, animations, side pictures, flames, clocks and icons.
void MenuScreen::PaintArea(QPainter& p, const QRegion& dirty) {
    if (Background.isNull()) {
        // Before DrawMainMenu has made a background, the region gets plain green.
        for (const QRect& r : dirty) p.fillRect(r, QColor(0x00, 0x60, 0x30));
        return;
    }
    // Copies the background only under each rectangle of the region.
    for (const QRect& r : dirty) p.drawPixmap(r, Background, r);
    auto draw = [&](const QRect& place, const QPixmap& picture) {
        if (!picture.isNull() && dirty.intersects(place)) p.drawPixmap(place.topLeft(), picture);
    };
    draw(L.Caption, CaptionPicture);
    draw(L.Banner, BannerPicture);
    draw(L.ImTitle, Title);
    for (int i = 0; i < 2; ++i) {
        const QRect place = i == 0 ? L.Gif1 : L.Gif2;
        if (!dirty.intersects(place)) continue;
        // The still frame goes first and the movie's current frame over it, so an invalid movie
        // leaves the frame showing.
        p.drawPixmap(place, Frames[i]);
        if (Movies[i]->isValid()) p.drawPixmap(place, Movies[i]->currentPixmap());
    }
    draw(L.SvLeft, SidePictures[0]);
    draw(L.SvRight, SidePictures[1]);
    for (int f = 0; f < 6; ++f) {
        if (!dirty.intersects(L.Flames[f])) continue;
        // The side picture under the flame shows through the frame's transparent parts.
        p.drawPixmap(L.Flames[f].topLeft(), FlameFrames[FlameFrame(Phase, f + 1)]);
    }
    if (L.Clocks) {
        draw(L.Clock1, Clock);
        draw(L.Clock2, Board);
    }
    draw(L.ImHp, Icons[0]);
    // The tournament icon is drawn only when its picture exists, matching the click test below.
    if (HasPicture(IconNames[1])) draw(L.ImTR, Icons[1]);
    draw(L.ImAc, Icons[2]);
}

void MenuScreen::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The caption is tested first; a board click needs the clocks shown and a page already drawn.
    if (L.Caption.contains(at)) emit CaptionClicked();
    else if (L.ImHp.contains(at)) emit HelpClicked();
    else if (L.ImTR.contains(at) && HasPicture(IconNames[1])) emit TournamentClicked();
    else if (L.ImAc.contains(at)) emit AccountClicked();
    else if (L.Clocks && L.Clock2.contains(at) && ShownPage > 0) emit BoardClicked(ShownPage);
    else QWidget::mousePressEvent(event);
}

bool MenuScreen::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPoint at = help->pos();
        QString tip;
        if (L.Clocks && L.Clock2.contains(at)) tip = BoardHintText;
        else if (L.ImAc.contains(at) || L.ImTR.contains(at)) tip = lang::W("Log in to your account!");
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, this);
        // Every tooltip event is consumed here; outside the board and icons any tooltip shown is
        // hidden.
        return true;
    }
    return QWidget::event(e);
}

}  // namespace rovan::menu
