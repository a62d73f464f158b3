/*
 * Runs the program's main window: one stacked layout holds the title, the menu and the table, and
 * the window owns the web services, the account session, the game session, the LAN and server
 * links and the chat box laid over the table. Nothing is read from the data folder until the
 * window has shown; FirstPaint then takes the folder's lock, loads the settings and checks the
 * club files. Menu clicks open dialogs or start a local, LAN, account or tournament game.
 * OnGameFinished writes the result to the clubs and the web services, and closeEvent may keep an
 * unfinished game, saves the settings and releases the lock.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

#include "ai/pimc_player.h"
#include "engine/cp1251.h"
#include "lang/catalogue.h"
#include "lang/qt_language.h"
#include "lang/qword.h"
#include "shell/account_game.h"
#include "shell/account_window.h"
#include "shell/history_window.h"
#include "shell/name_input.h"
#include "shell/options_dialog.h"
#include "shell/password_dialog.h"
#include "shell/prompts.h"
#include "shell/statistics_window.h"
#include "shell/title_screen.h"
#include "shell/top_ten_window.h"
#include "shell/world_lists_window.h"
#include "shell/world_result_window.h"
#include "store/file_io.h"
#include "store/kept_game.h"
#include "table/card_images.h"
#include "table/click_effect.h"
#include "table/dialogs.h"
#include "table/menu_pictures.h"
#include "table/pictures.h"
#include "table/words.h"
#include "web/services.h"

namespace rovan::shell {

using lang::W;

// Shows the chat box with a LAN table and hides it with the table; the input
// waits for the first deal.
struct TForm1::ChatWatcher : EngineListener {
    // Holds the window by reference. The constructor adds it to the game session's observers and
    // the destructor removes it.
    explicit ChatWatcher(TForm1& window) : Window(window) {}
    void OnEvent(const EngineEvent& event) override {
        ChatBox* chat = Window.ChatPanel;
        // A ChatShown event may clear the four lines first. The input is enabled only once the
        // session no longer awaits its first deal. raise keeps the box above the table page's
        // other children.
        if (const auto* shown = std::get_if<ChatShown>(&event)) {
            if (shown->ClearLines) chat->ClearLines();
            chat->SetInputEnabled(!Window.Game()->State().AwaitingFirstDeal);
            chat->show();
            chat->raise();
        } else if (std::holds_alternative<ReturnedToMenu>(event) || std::holds_alternative<TableHidden>(event)) {
            chat->hide();
        }
    }
    TForm1& Window;
};

namespace {

// The design client area of the window and of the title.
constexpr QSize DesignClient(760, 500);

// Each byte of the text becomes one character.
QString Latin(const char* text) { return QString::fromLatin1(text); }

}  // namespace

// Builds every page and service, but reads nothing from the data folder: the settings `S` are
// loaded later by FirstPaint, once the window is on the screen.
TForm1::TForm1(std::filesystem::path dataFolder, QWidget* parent) : QWidget(parent), Folder(std::move(dataFolder)) {
    setWindowTitle(W("Rovan-Tessel"));
    // Closing the window must not delete it, because main creates it on the stack.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));  // light grey under everything
    setPalette(pal);
    setAutoFillBackground(true);

    // Only one page shows at a time. The order of addWidget below does not choose it;
    // setCurrentWidget does.
    Screens = new QStackedLayout(this);
    Screens->setContentsMargins(0, 0, 0, 0);
    TitlePage = new TitleScreen(this);
    MenuPage = new menu::MenuScreen(this);
    TablePage = new table::TableScreen(this);
    WebOwned = new web::WebServices(this);
    AccountOwned = new AccountSession(*WebOwned, UserFilePath(Folder), this);
    // The session is created before the table page and both links take it. LanLink and ServerLink
    // hold it by reference, so it has to exist first.
    GameSessionOwned = std::make_unique<session::GameSession>();
    TablePage->SetSession(GameSessionOwned.get());
    LanLinkOwned = new lan::LanLink(*GameSessionOwned);
    // A child of the table page, so it shows only with the table, and its geometry is in the
    // table's coordinates.
    ChatPanel = new ChatBox(TablePage);
    ChatPanel->setGeometry(490, 8, 262, 120);  // the free corner right of the top hand
    ChatPanel->hide();
    ChatEvents = std::make_unique<ChatWatcher>(*this);
    GameSessionOwned->AddObserver(ChatEvents.get());
    // The typed text is converted from UTF-8 to the CP1251 bytes the links carry. A server table
    // sends through the server link; any other table sends through the LAN link.
    connect(ChatPanel, &ChatBox::Sent, this, [this](const QString& text) {
        const std::string line = Utf8ToCp1251(text.toStdString());
        if (GameSessionOwned->State().ServerMode) ServerLinkOwned->SendChat(line);
        else LanLinkOwned->SendChat(line);
    });
    connect(ChatPanel, &ChatBox::RevealKeysTyped, this, [this] { GameSessionOwned->ToggleRevealHands(); });
    connect(LanLinkOwned, &lan::LanLink::ChatLine, this, [this](int player, const QString& text) {
        // The incoming QString holds the CP1251 bytes as Latin-1 characters, so toLatin1 gives
        // back the exact bytes before they are converted to UTF-8.
        if (player != LanLinkOwned->OwnPlayer()) Sound(QStringLiteral("WToMenK"));  // a line from the table
        ChatPanel->ShowLine(player, QString::fromStdString(Cp1251ToUtf8(text.toLatin1().toStdString())));
    });
    // The input is locked before the modal message box opens, so nothing more is typed into a
    // table that has broken up.
    connect(LanLinkOwned, &lan::LanLink::Interrupted, this, [this](int player, const QString&) {
        ChatPanel->SetInputEnabled(false);
        ShowLanInterrupted(player);
    });
    ServerLinkOwned = new server::ServerLink(*GameSessionOwned);
    connect(ServerLinkOwned, &server::ServerLink::ChatLine, this, [this](int player, const QString& text) {
        if (player != ServerLinkOwned->Seat()) Sound(QStringLiteral("WToMenK"));  // a line from the table
        ChatPanel->ShowLine(player, QString::fromStdString(Cp1251ToUtf8(text.toLatin1().toStdString())));
    });
    // Only the input is locked; the lines already shown stay.
    connect(ServerLinkOwned, &server::ServerLink::ChatClosed, this, [this] { ChatPanel->SetInputEnabled(false); });
    // The table service takes the web client and the tables address as they stand now. StartWeb
    // can later change the world and statistics addresses.
    Tables = std::make_unique<server::TableService>(WebOwned->Client(), WebOwned->Addresses().Tables);
    Screens->addWidget(TitlePage);
    Screens->addWidget(MenuPage);
    Screens->addWidget(TablePage);
    Screens->setCurrentWidget(TitlePage);
    // The design size holds until ApplyWindowSize, after the title, sets the size from the
    // settings.
    setFixedSize(DesignClient);
    move(0, 0);

    // Must come before the MenuCommandsChanged connection and before ApplyLanguage, which both use
    // the actions this creates.
    BuildPopupMenu();

    connect(TitlePage, &TitleScreen::Left, this, &TForm1::LeaveTitle);
    connect(MenuPage, &menu::MenuScreen::MemberClicked, this, &TForm1::MemberCommand);
    connect(MenuPage, &menu::MenuScreen::NewPlayerClicked, this, &TForm1::NewPlayerCommand);
    connect(MenuPage, &menu::MenuScreen::TopTenClicked, this, &TForm1::TopTenCommand);
    connect(MenuPage, &menu::MenuScreen::OptionsClicked, this, &TForm1::OptionsCommand);
    connect(MenuPage, &menu::MenuScreen::ExitClicked, this, [this] {
        MenuCommandSalute();
        close();
    });
    connect(MenuPage, &menu::MenuScreen::HistoryClicked, this, &TForm1::HistoryCommand);
    connect(MenuPage, &menu::MenuScreen::ModeClicked, this, &TForm1::ModeCommand);
    connect(MenuPage, &menu::MenuScreen::CaptionClicked, this, &TForm1::CaptionCommand);
    connect(MenuPage, &menu::MenuScreen::AccountClicked, this, &TForm1::AccountCommand);
    connect(MenuPage, &menu::MenuScreen::TournamentClicked, this, &TForm1::TournamentCommand);
    connect(MenuPage, &menu::MenuScreen::BoardFigureWanted, this, &TForm1::FetchBoardFigure);
    // Pages 1 and 2 open the statistics. Pages 3 to 5 open the world lists: 3 and 4 pass their own
    // number and 5 becomes view 2. Any higher page opens the account.
    connect(MenuPage, &menu::MenuScreen::BoardClicked, this, [this](int page) {
        // The board's figure in full: the statistics, the world lists, the account.
        if (page <= 2) StatisticsCommand();
        else if (page <= 5) WorldListsCommand(page == 3 ? 3 : page == 4 ? 4 : 2);
        else AccountCommand();
    });
    connect(MenuPage, &menu::MenuScreen::HelpClicked, this, &TForm1::HelpCommand);

    connect(TablePage, &table::TableScreen::GameFinished, this, &TForm1::OnGameFinished);
    connect(TablePage, &table::TableScreen::ReturnedToMenu, this, &TForm1::OnReturnedToMenu);
    connect(TablePage, &table::TableScreen::MenuCommandsChanged, this,
            [this](bool exitToMenu, bool generalScore, bool changeName) {
                Quit->setEnabled(exitToMenu);
                GenCount->setEnabled(generalScore);
                ChangeName->setEnabled(changeName);
            });
    // Options changed at the table go back into the settings, so they are saved when the window
    // closes; the byte-sized fields take them by cast.
    connect(TablePage, &table::TableScreen::OptionsChanged, this, [this](const table::TableOptions& o) {
        S.Speed = static_cast<std::uint8_t>(o.Speed);
        S.CardFaceSet = static_cast<std::uint8_t>(o.CardFaceSet);
        S.DeckBack = static_cast<std::uint8_t>(o.DeckBack);
        S.Background = o.Background;
        S.BackgroundColour = o.BackgroundColour;
    });
    connect(TablePage, &table::TableScreen::PopupRequested, this, [this](const QPoint& at) { PopupMenu->popup(at); });

    // Every 20 ms the timer animates the menu. LeaveTitle and OnReturnedToMenu start it;
    // ShowTableForGame and closeEvent stop it.
    Timer1.setInterval(20);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    // OpenHelp opens the help through this function and takes false to mean that no browser could
    // be started.
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

TForm1::~TForm1() {
    // Removes the watcher before the members are destroyed, so the session keeps no pointer to it.
    if (GameSessionOwned && ChatEvents) GameSessionOwned->RemoveObserver(ChatEvents.get());
}

void TForm1::BuildPopupMenu() {
    PopupMenu = new QMenu(this);
    // Every action starts without text; ApplyLanguage gives each one its text in the chosen
    // language.
    GenCount = PopupMenu->addAction(QString(), this, [this] { TablePage->ShowGeneralScore(); });
    Quit = PopupMenu->addAction(QString(), this, &TForm1::QuitCommand);
    ChangeName = PopupMenu->addAction(QString(), this, &TForm1::ChangeNameCommand);
    MSpeed = PopupMenu->addAction(QString(), this, [this] { TablePage->ShowSpeedDialog(); });
    PopupMenu->addSeparator();
    MStat = PopupMenu->addAction(QString(), this, &TForm1::StatisticsCommand);
    Help = PopupMenu->addAction(QString(), this, &TForm1::HelpCommand);
    About = PopupMenu->addAction(QString(), this, &TForm1::AboutCommand);
    // The game commands wait for the first deal.
    GenCount->setEnabled(false);
    Quit->setEnabled(false);
    ChangeName->setEnabled(false);
    // The table page emits PopupRequested, and the constructor's connection opens this menu at
    // that point.
    TablePage->setContextMenuPolicy(Qt::DefaultContextMenu);
}

// ---------------------------------------------------------------- start-up

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A zero-timeout shot runs only after the events already waiting, the first paint among them.
    // The flag is tested again inside because two show events can queue two shots.
    if (FirstPaintPending) {
        // The initialisation shows message boxes: run it once the window is
        // on the screen and has painted.
        QTimer::singleShot(0, this, [this] {
            if (FirstPaintPending) FirstPaint();
        });
    }
}

void TForm1::FirstPaint() {
    if (!FirstPaintPending) return;
    // Cleared before anything else, so a show event raised by the message boxes below cannot start
    // the initialisation a second time.
    FirstPaintPending = false;

    // One copy of the program at a time holds the data folder. A first start
    // installs it; an end of a game cut short by a crash is completed.
    DataFolderStart folder = OpenDataFolder(Folder);
    // The folder's messages are shown whether or not the lock was taken.
    for (const StoreMessage& message : folder.Messages) ShowError(this, MessageText(message));
    // FClubFileFault then blocks LeaveTitle, ToggleFullScreen and SaveSettingsNow for the rest of
    // the run. StartupDone(false) reports the failed start before the window closes.
    if (folder.Locked == LockResult::Busy) {
        // Another copy writes here: this one writes nothing and ends.
        FClubFileFault = true;
        emit StartupDone(false);
        close();
        return;
    }
    // The lock is kept until closeEvent releases it. SaveSettingsNow, OfferKeptGame and closeEvent
    // test it before they touch the folder.
    FolderLock = std::move(folder.Lock);

    // The settings' language is set first. The club check can then replace it with Russian
    // (language 1) for a start that calls for it.
    LoadSettings(Folder, S);
    lang::SetLanguage(S.Language);

    Startup = CheckClubFiles(Folder);
    for (const StoreMessage& message : Startup.Messages) ShowError(this, MessageText(message));
    if (Startup.ClubFileFault) {
        // Neither the settings nor a club file is written in this run.
        FClubFileFault = true;
        emit StartupDone(false);
        close();
        return;
    }
    if (Startup.StartInRussian) {
        S.Language = 1;
        lang::SetLanguage(1);
    }
    Club.DataFolder = Folder;
    // Without the lock (a folder that cannot be written) the clubs are only read.
    Club.ClubWritable = Startup.ClubWritable && FolderLock.Held();
    // The table gets its options only now that the settings are known. StartWeb comes last, so its
    // answers find the final settings and clubs.
    TablePage->SetOptions(TableOptionsOf());
    ApplyLanguage();
    TitlePage->setFocus();
    StartWeb();
    emit StartupDone(true);
}

void TForm1::LeaveTitle() {
    // Ignored until the initialisation has run, and for good after a failed start. Clearing
    // FTitleShown makes it happen only once.
    if (!FTitleShown || FirstPaintPending || FClubFileFault) return;
    Timer1.stop();
    FTitleShown = false;
    // The size is applied with the timer stopped, so the menu is drawn for the new size before it
    // animates.
    ApplyWindowSize();
    DrawMainMenu();
    Timer1.start();
    FMenuShown = true;
    // Offered with the menu already drawn, so declining the kept game simply leaves the menu
    // showing.
    OfferKeptGame();
}

QSize TForm1::TableSize() const {
    // Full screen is the whole screen: no frame, no panel of the desktop.
    QSize full = DesignClient;
    // Takes the window's screen, else the primary screen, else the design size; TableLayout then
    // turns the window-size setting into the table's size.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        full = screen->geometry().size();
    return table::TableLayout::TableSizeOf(S.WindowSize, full);
}

QImage TForm1::MenuBackground(QSize size) {
    // The picture is kept under the settings it was drawn for, and the size.
    const auto keyOf = [&] {
        // For example, menu design 1, background 3 and colour 0 at 760x500 in window size 1 give
        // the key "1/3/0/760x500/1".
        return QStringLiteral("%1/%2/%3/%4x%5/%6")
            .arg(S.MenuDesign)
            .arg(S.Background)
            .arg(S.BackgroundColour)
            .arg(size.width())
            .arg(size.height())
            .arg(S.WindowSize);
    };
    const QString key = keyOf();
    if (key == MenuBackgroundKey) return MenuBackgroundPicture;
    // The built-in cloth is the menu's own drawing.
    if (S.MenuDesign == 0 && S.Background == 2 && S.BackgroundColour == 0) {
        MenuBackgroundKey = key;
        MenuBackgroundPicture = QImage();
        return {};
    }
    table::CardImages loader;
    int design = S.MenuDesign, background = S.Background, colour = S.BackgroundColour;
    QStringList missing;
    // A missing pack makes the loader change design, background and colour through their
    // references, and it adds the file names it could not find to `missing`.
    loader.LoadTableBackground(S.MenuDesign == 1, design, background, colour, S.WindowSize == 1, size, missing);
    // A missing pack: its notice once, and the settings fall back as the table's do.
    S.MenuDesign = static_cast<std::uint8_t>(design);
    S.Background = background;
    S.BackgroundColour = colour;
    missing.removeDuplicates();
    // Each file gets one non-modal box that deletes itself when closed. Because the key is taken
    // again after the fallback, the next call matches the cache and the notice is not repeated.
    for (const QString& file : missing) {
        auto* box = new QMessageBox(QMessageBox::Information, W("Rovan-Tessel"),
                                    W("Can`t find the file") + QLatin1Char(' ') + file, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    MenuBackgroundKey = keyOf();  // the settings after any fallback
    MenuBackgroundPicture = loader.Background();
    return MenuBackgroundPicture;
}

table::TableOptions TForm1::TableOptionsOf() const {
    table::TableOptions o;
    o.WindowSize = S.WindowSize;
    // Worked out again on every call, because the screen or the window-size setting may have
    // changed since the last one.
    o.FullScreenClient = TableSize();
    o.Speed = S.Speed;
    o.FlyCards = S.FlyCards;
    o.SoundOn = S.SoundOn;
    o.Language = S.Language;
    o.CardFaceSet = S.CardFaceSet;
    o.DeckBack = S.DeckBack;
    o.SameDeck = S.SameDeck;
    o.Background = S.Background;
    o.BackgroundColour = S.BackgroundColour;
    o.TableDesign = S.TableDesign;
    o.MenuDesign = S.MenuDesign;
    o.NewButtons = S.NewButtons;
    o.OwnCursor = S.OwnCursor;
    o.MarkPlayable = S.MarkPlayable;
    // Font names are kept in CP1251 in the settings and converted to UTF-8 for the table.
    o.DecorFont = QString::fromStdString(Cp1251ToUtf8(S.DecorFont));
    o.DecorScale = S.DecorScale;
    o.SerifFont = QString::fromStdString(Cp1251ToUtf8(S.SerifFont));
    o.SerifScale = S.SerifScale;
    o.GifSave = S.GifSave;
    o.GifSource = S.GifSource;
    o.GifDelay = S.GifDelay;
    // Recorded games go to the GIFGame folder inside the data folder.
    o.RecordFolder = QString::fromStdString((Folder / "GIFGame").string());
    o.SaluteCards = S.SaluteCards;
    return o;
}

void TForm1::ApplyWindowSize() {
    const QSize size = TableSize();
    const bool wasApplying = ApplyingWindowSize;
    // Raised while the window state changes, so changeEvent does not take the change for the
    // player's own maximise or restore. The old value is put back rather than cleared, in case the
    // call is nested.
    ApplyingWindowSize = true;
    TablePage->SetOptions(TableOptionsOf());
    // Size 2 is full screen: the fixed-size limits are lifted first so the window can fill the
    // screen.
    if (S.WindowSize == 2) {
        // A real full-screen window: the window manager takes the frame away.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // (A resize would take the full-screen state away again.)
        setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
        ApplyingWindowSize = wasApplying;
        return;
    }
    // Remembers the last windowed size, which ToggleFullScreen goes back to.
    WindowedSize = S.WindowSize;
    if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
        setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    ApplyingWindowSize = wasApplying;
    setFixedSize(size);
    if (S.WindowSize != 2) {
        // Centred on the screen, as the menu always shows it.
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            // The free space on each side is halved and passed through RoundEven. For example, an
            // area 1920 wide and a frame 776 wide give 572.
            move(area.left() + menu::RoundEven((area.width() - frameGeometry().width()) / 2.0),
                 area.top() + menu::RoundEven((area.height() - frameGeometry().height()) / 2.0));
        }
    } else {
        // The frame's corner at the available area's corner.
        const QScreen* screen = this->screen();
        move(screen ? screen->availableGeometry().topLeft() : QPoint(0, 0));
    }
}

void TForm1::WindowSizeChanged() {
    ApplyWindowSize();
    // The menu is redrawn for the new size only while it is showing; a table gets the size through
    // the options given above.
    if (FMenuShown) DrawMainMenu();
}

void TForm1::ToggleFullScreen() {
    if (FTitleShown || FClubFileFault) return;
    // From full screen it goes back to the remembered windowed size, kept within 1 to 5; from any
    // other size it goes to 2. For example, 3 becomes 2 and then 3 again.
    S.WindowSize = static_cast<std::uint8_t>(S.WindowSize == 2 ? std::clamp(WindowedSize, 1, 5) : 2);
    if (S.WindowSize == 2) S.GifSave = false;  // games are recorded in the small window only
    WindowSizeChanged();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Changes made by ApplyWindowSize itself, and any change during the title, are left alone.
    if (event->type() != QEvent::WindowStateChange || ApplyingWindowSize || FTitleShown) return;
    const Qt::WindowStates state = windowState();
    // The maximise button means full screen; leaving full screen by the
    // window manager goes back to the window size before it.
    if ((state & Qt::WindowMaximized) && S.WindowSize != 2) ToggleFullScreen();
    else if (!(state & (Qt::WindowFullScreen | Qt::WindowMaximized)) && S.WindowSize == 2) ToggleFullScreen();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // F11 and F1 are handled here and accepted; every other key goes to QWidget.
    if (event->key() == Qt::Key_F11) ToggleFullScreen();
    else if (event->key() == Qt::Key_F1) HelpCommand();
    else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// ---------------------------------------------------------------- the menu

const ClubFile& TForm1::ActiveClub() const { return Startup.Active(S.Multiplayer).Club; }

void TForm1::DrawMainMenu() {
    // No game is on the table while the menu shows, so the pop-up menu's game commands are
    // switched off.
    GenCount->setEnabled(false);
    Quit->setEnabled(false);
    ChangeName->setEnabled(false);

    const QSize size = TableSize();
    const menu::MenuScale scale = menu::MenuScale::ForWindow(S.WindowSize, size.width(), size.height());
    menu::MenuView v;
    v.WindowSize = S.WindowSize;
    v.Table = size;
    v.MenuDesign = S.MenuDesign;
    // MenuBackground may fall back from a missing pack and change S.MenuDesign.
    v.BackgroundPicture = MenuBackground(size);
    v.MenuDesign = S.MenuDesign;  // the purple pack may be missing
    v.NewButtons = S.NewButtons;
    v.GifAnimation = S.GifAnimation;
    v.Multiplayer = S.Multiplayer;
    v.CaptionColour = S.CaptionColour;
    v.ClubColumn = S.ClubColumn;
    v.LoggedIn = AccountStateNow() != NotLoggedIn;
    v.LanguageSuffix = QString::fromLatin1(lang::LanguageSuffix(S.Language).data(),
                                           qsizetype(lang::LanguageSuffix(S.Language).size()));
    v.DecorFont = QString::fromStdString(Cp1251ToUtf8(S.DecorFont));
    v.FixedFont = QString::fromStdString(Cp1251ToUtf8(S.FixedFont));
    v.ConewFont = QString::fromStdString(Cp1251ToUtf8(S.ConewFont));
    v.DecorSize20 = ScaledFontSize(S, 20, "decor");
    v.FixedSize11 = ScaledFontSize(S, 11, "fixed");
    // The club table's row font scales with the window: its 16 points pass through the menu scale
    // before the settings' own font scaling.
    v.ConewSizeRow = ScaledFontSize(S, scale.Scaled(16), "conew");
    MenuPage->DrawMainMenu(v);
    // Runs after the menu is drawn, and only then is the menu page made current.
    RefreshClubTable();
    Screens->setCurrentWidget(MenuPage);
    FMenuShown = true;
}

void TForm1::RefreshClubTable() {
    // width(true) measures member captions and width(false) record captions, each after converting
    // the CP1251 caption to UTF-8; MakeClubTable uses them to lay out its captions.
    auto width = [this](bool member) {
        return [this, member](const std::string& caption) {
            const QString text = QString::fromStdString(Cp1251ToUtf8(caption));
            return member ? MenuPage->MemberCaptionWidth(text) : MenuPage->RecordCaptionWidth(text);
        };
    };
    const ClubTable table = MakeClubTable(ActiveClub(), S.ClubColumn, width(true), width(false));
    std::array<QString, 5> members;
    // The club table counts captions from 1: members 1 to 5 fill members[0] to members[4].
    for (int k = 0; k < 5; ++k) members[k] = QString::fromStdString(Cp1251ToUtf8(table.MemberCaptions[k + 1]));
    // The fifth button shows a logged-in account's own record in the local club.
    if (AccountOwned->IsLoggedIn() && !S.Multiplayer) {
        // The nick is cut to 20 characters and padded with spaces to exactly 20; "Ann", for
        // example, is followed by 17 spaces. ClubColumn 2 then shows the games in 5 places and the
        // rating with two decimals and a comma in 7. Any other column shows the series games in 3
        // places and the score. Without a game record these are zeros.
        std::string name = AccountOwned->User().Nick.substr(0, 20);
        name.resize(20, ' ');
        const auto& r = AccountOwned->GameRecord();
        const int games = r ? r->Kon : 0;
        std::string caption = name;
        if (S.ClubColumn == 2)
            caption += "  " + RightAligned(games, 5) + "  " + CommaDecimal(r ? r->Rating : 0.0, 2, 7);
        else caption += "    " + RightAligned(r ? r->KonL : 0, 3) + "    " + std::to_string(r ? r->Score : 0);
        members[4] = QString::fromStdString(Cp1251ToUtf8(caption));
    }
    std::array<QString, 3> records;
    // Records 1 to 3 likewise fill records[0] to records[2].
    for (int k = 0; k < 3; ++k) records[k] = QString::fromStdString(Cp1251ToUtf8(table.RecordCaptions[k + 1]));
    MenuPage->SetClubTable(members, W(table.Heading), records);
}

void TForm1::ReloadClubs() {
    // The files are the truth after every write: read them back for the menu.
    const ClubCheck local = CheckClubFile(ClubFilePath(Folder, false));
    const ClubCheck net = CheckClubFile(ClubFilePath(Folder, true));
    // A file with bad attributes is still read. Any other failed check keeps the copy already
    // held.
    if (local.Result == ClubCheckResult::Ok || local.Result == ClubCheckResult::BadAttributes)
        Startup.Local.Club = local.Club;
    if (net.Result == ClubCheckResult::Ok || net.Result == ClubCheckResult::BadAttributes) Startup.Net.Club = net.Club;
}

bool TForm1::SaveActiveClub() {
    // Every change of a club is written to its file when it happens (the end
    // of a game); the copy shown here is only read from the files, so there
    // is nothing left to save, and writing the copy back could undo a newer
    // file. The shown copy follows the files instead.
    if (!FClubFileFault) ReloadClubs();
    // Reports success in every case.
    return true;
}

void TForm1::ApplyLanguage() {
    // Sets the language before any text below is looked up through W.
    lang::SetLanguage(S.Language);
    // Qt's own buttons and dialogs, and the faces for Chinese, Japanese and Korean.
    lang::ApplyQtLanguage(S.Language);
    setWindowTitle(W("Rovan-Tessel"));
    GenCount->setText(W("General score"));
    Quit->setText(W("Exit to menu"));
    ChangeName->setText(W("To change a name"));
    MSpeed->setText(W("Speed"));
    Help->setText(W("Help"));
    MStat->setText(W("Statistics"));
    About->setText(W("About"));
    const std::string_view suffix = lang::LanguageSuffix(S.Language);
    TitlePage->SetLanguageSuffix(QString::fromLatin1(suffix.data(), qsizetype(suffix.size())));
    // The menu is rebuilt only while it shows; otherwise it takes the language the next time it is
    // drawn.
    if (FMenuShown) {
        MenuPage->ApplyLanguage();
        DrawMainMenu();
    }
}

void TForm1::Timer1Timer() {
    // Each tick gives the menu animation the current time.
    if (FMenuShown) MenuPage->AnimateMainMenu(QDateTime::currentDateTime());
}

// ---------------------------------------------------------------- commands

void TForm1::MemberCommand(int slot) {
    // The salute comes before the slot check, so a click on an empty or out-of-range slot still
    // sounds.
    MenuCommandSalute();
    if (slot < 1 || slot > 5) return;
    // Logged in to a web account, the fifth button plays for the account.
    if (slot == 5 && AccountOwned->IsLoggedIn() && !S.Multiplayer) {
        StartAccountGame();
        return;
    }
    if (ActiveClub().Members[slot].Empty()) return;  // an empty slot does nothing
    OpenWelcome(slot);
}

void TForm1::NewPlayerCommand() {
    MenuCommandSalute();
    // A new player takes the guest slot instead of a member's.
    OpenWelcome(GuestSlot);
}

void TForm1::OpenWelcome(int slot) {
    // The local club asks only for the password. The multiplayer club's dialog, built with the
    // settings, adds the LAN fields, and their "?" opens the help at the "lan" section.
    if (!S.Multiplayer) {
        TFormPassword dialog(ActiveClub(), slot, this);
        if (dialog.exec() != QDialog::Accepted) return;
        StartNewGame(dialog.Login());
        return;
    }
    // The multiplayer club plays at a LAN table.
    TFormPassword dialog(ActiveClub(), slot, S, this);
    dialog.Lan()->SetRouterHelp([this] { OpenHelp(QStringLiteral("lan")); });
    if (dialog.exec() != QDialog::Accepted) return;
    StartLanTable(dialog.Login(), dialog.Lan()->Choice());
}

NewGame TForm1::NewGameOf(const MemberLogin& login) {
    // The login is stored in Club before StartClubGame reads it. The player's name also goes into
    // the settings, so it is saved when the window closes.
    Club.Login = login;
    // The game's update goes to the club the login came from.
    Club.Multiplayer = S.Multiplayer;
    S.PlayerName = login.PlayerName;
    NewGame game;
    game.OrderedMode = S.OrderedMode;
    game.EralashOn = S.EralashOn;
    game.LongMatch = S.LongMatch;
    game.AccountState = AccountStateNow();
    // The member's career (or the new player's name) goes into the game.
    StartClubGame(game, Club);
    return game;
}

void TForm1::ShowTableForGame() {
    // The dialogs met on the way may have changed the settings, so the table takes the options
    // again, and the computer's level is set anew for each game.
    MenuPage->StopAnimation();
    Timer1.stop();
    FMenuShown = false;
    Screens->setCurrentWidget(TablePage);
    TablePage->SetOptions(TableOptionsOf());
    ApplyPlayLevel();
}

void TForm1::ApplyPlayLevel() {
    // Level 1 plays as Expert; any other value plays as Standard.
    GameSessionOwned->SetPlayLevel(S.ComputerLevel == 1 ? ai::PlayLevel::Expert : ai::PlayLevel::Standard);
}

void TForm1::StartNewGame(const MemberLogin& login) {
    const NewGame game = NewGameOf(login);
    ShowTableForGame();
    GameSessionOwned->StartGame(game);
}

void TForm1::StartLanTable(const MemberLogin& login, const LanChoice& choice) {
    // The game is built before any connection, so Club holds this login even if the table never
    // starts.
    const NewGame game = NewGameOf(login);
    const std::string name = login.PlayerName;
    if (choice.Host) {
        // A port that cannot be listened on ends the attempt here, with an error and no waiting
        // dialog.
        if (!LanLinkOwned->Listen(static_cast<quint16>(choice.Port), name)) {
            ShowError(this, W("Incorrect Port!"));
            return;
        }
    } else {
        LanLinkOwned->Join(choice.Address, static_cast<quint16>(choice.Port), name);
    }
    TFormWaiting waiting(*LanLinkOwned, choice.Host, this);
    // A guest still Idle after Join has found no game; the waiting dialog opens with that status.
    if (!choice.Host && LanLinkOwned->CurrentPhase() == lan::LanLink::Phase::Idle)
        waiting.Status()->setText(W("There are no accessible games"));
    // Cancel, or any other way of leaving the waiting dialog without OK, closes the link, and the
    // menu stays.
    if (waiting.exec() != QDialog::Accepted) {
        LanLinkOwned->Close();
        return;
    }
    ShowTableForGame();
    if (choice.Host) LanLinkOwned->StartHostGame(game);
    else LanLinkOwned->StartGuestGame(game);
    // A table that broke up before its game began: back to the menu.
    if (LanLinkOwned->CurrentPhase() != lan::LanLink::Phase::Playing) OnReturnedToMenu();
}

void TForm1::ShowLanInterrupted(int player) {
    QString name;
    if (player >= 1 && player <= 4) {
        // Names on the wire are padded with spaces, so the trailing spaces are stripped before the
        // conversion. A player number outside 1 to 4 leaves out the name.
        std::string wire = LanLinkOwned->NamesByPlayer()[player];
        while (!wire.empty() && wire.back() == ' ') wire.pop_back();
        name = QString::fromStdString(Cp1251ToUtf8(wire));
    }
    Sound(QStringLiteral("WWrongs"));
    QString text = W("One of player") + QStringLiteral(" ");
    if (!name.isEmpty()) text += name + QStringLiteral(" ");
    text += W("has interrupted game!") + QStringLiteral("\n\r") + W("Press OK for exit to the main menu...");
    QMessageBox::critical(this, W("Rovan-Tessel"), text);
}

void TForm1::TopTenCommand() {
    MenuCommandSalute();
    TFormTopTen window(ActiveClub(), S.Multiplayer, this);
    window.exec();
}

void TForm1::OptionsCommand() {
    MenuCommandSalute();
    OpenOptionsDialog(*this);
}

void TForm1::HistoryCommand() {
    MenuCommandSalute();
    TFHistory window(Folder, this);
    window.exec();
}

void TForm1::ModeCommand() {
    MenuCommandSalute();
    // The club being left is saved, then the other club shows.
    SaveActiveClub();
    // After the switch, ActiveClub() and the menu follow the other club.
    S.Multiplayer = !S.Multiplayer;
    DrawMainMenu();
}

void TForm1::CaptionCommand() {
    MenuCommandSalute();
    // The caption colour moves to the next one and only the caption is recoloured; the menu is not
    // redrawn.
    S.CaptionColour = static_cast<std::uint8_t>(menu::NextCaptionColour(S.CaptionColour));
    MenuPage->SetCaptionColour(S.CaptionColour);
}

void TForm1::AccountCommand() {
    MenuCommandSalute();
    // The state and nick from before the window let the menu be redrawn only when the window
    // changed one of them.
    const int state = AccountStateNow();
    const std::string nick = AccountOwned->User().Nick;
    TFAcc1 window(*AccountOwned, S.Language, this);
    window.exec();
    // Outside the account game nothing counts yet: the box only asks for it.
    if (AccountStateNow() == AccountGameOn) AccountOwned->SetState(LoggedIn);
    if (FMenuShown && (AccountStateNow() != state || AccountOwned->User().Nick != nick)) DrawMainMenu();
}

void TForm1::StartAccountGame() {
    // Set before the account window opens, so the window asks for the game. If the window leaves
    // any other state, the game is off and the menu returns.
    AccountOwned->SetState(AccountGameOn);
    {
        TFAcc1 window(*AccountOwned, S.Language, this);
        window.exec();
    }
    if (AccountStateNow() != AccountGameOn) {
        DrawMainMenu();
        return;
    }
    TFAccGame charge(
        *AccountOwned, TFAccGame::Step::Start, [this](const QString& name) { Sound(name); }, this);
    // A charge that does not go through puts the account back to LoggedIn without starting a game.
    if (!charge.Run()) {
        AccountOwned->SetState(LoggedIn);
        DrawMainMenu();
        return;
    }
    const web::TVokGame& read = charge.AtStart();
    NewGame game;
    game.OrderedMode = S.OrderedMode;
    game.EralashOn = S.EralashOn;
    game.LongMatch = S.LongMatch;
    game.AccountState = AccountGameOn;
    game.ProfileSlot = AccountSlot;
    game.Career.Name = AccountOwned->User().Nick;
    game.Career.GamesBefore = read.Kon;
    game.Career.Score = read.Score;
    game.Career.Rating = read.Rating;
    // The account's series games and rating go with the game, and the clearing of Club.Login
    // leaves no club member tied to it.
    game.Account = {read.KonL, read.Rating};
    Club.Login = {};
    ShowTableForGame();
    GameSessionOwned->StartGame(game);
}

void TForm1::StatisticsCommand() {
    Sound(QStringLiteral("WOpenFo"));
    TFStat window(
        *WebOwned, S, [this] { SaveSettingsNow(); }, this);
    window.exec();
}

void TForm1::WorldListsCommand(int view) {
    Sound(QStringLiteral("WOpenFo"));
    // The world lists get both clubs' copies, local and multiplayer, whichever club is showing.
    TFormServerRead window(*WebOwned, Tables.get(), S, Startup.Local.Club, Startup.Net.Club, view, this);
    window.exec();
}

void TForm1::SaveSettingsNow() {
    // A window that found the folder busy writes nothing into it.
    if (FirstPaintPending || FClubFileFault || !FolderLock.Held()) return;
    const StoreResult saved = SaveSettings(Folder, S, FClubFileFault);
    if (!saved.Ok) ShowError(this, MessageText(saved.Message));
}

void TForm1::StartWeb() {
    // Addresses of the settings' own replace the built-in ones.
    web::ServiceAddresses& where = WebOwned->Addresses();
    // An address is replaced only when the settings hold one different from the built-in default.
    if (S.WorldServer != DefaultWorldServer) where.World = QString::fromStdString(Cp1251ToUtf8(S.WorldServer));
    if (S.StatServer != DefaultStatServer) where.Stat = QString::fromStdString(Cp1251ToUtf8(S.StatServer));
    // The directory may move the services; then the log-in and the counter go.
    WebOwned->ReadDirectory(this, [this](bool) {
        AccountOwned->AutoLogin();
        // A local club whose mark line contains this text sends no installation report.
        if (Startup.Local.Club.MarkLine.find("idd") != std::string::npos) return;
        const bool first = !S.StatRegistered;
        WebOwned->Installation(web::ServiceGameId(GameId), first, this, [this, first](bool ok) {
            // Only a first registration changes the settings.
            if (!ok || !first) return;
            S.StatRegistered = true;
            SaveSettingsNow();
        });
    });
    // StartWeb runs once, from FirstPaint, so this connection is made only once. A change of the
    // account's state redraws the menu when it shows.
    connect(AccountOwned, &AccountSession::StateChanged, this, [this](int) {
        if (FMenuShown) DrawMainMenu();
    });
}

void TForm1::FetchBoardFigure(int page) {
    // Any request still running for an earlier page is stopped first. Each answer reaches the menu
    // through `show`, and a failure arrives as a default BoardAnswer.
    BoardCall.Abort();
    const int gid = web::ServiceGameId(GameId);
    auto show = [this, page](const menu::BoardAnswer& answer) { MenuPage->ShowBoardFigure(page, answer); };
    auto fail = [show] { show(menu::BoardAnswer{}); };
    switch (page) {
        case 1:
        case 2:
            BoardCall = WebOwned->ReadStatistics(gid, this, [show, fail, page](const std::optional<web::TVokStat>& s) {
                if (!s) return fail();
                menu::BoardAnswer a;
                a.Ok = true;
                // Page 1 shows the dynamic IQ; page 2 shows StatX[1] shortened, with a suffix.
                if (page == 1) {
                    a.Value = std::to_string(web::DynamicIq(*s));
                } else {
                    const menu::BoardFigure f = menu::AbbreviateCount(s->StatX[1]);
                    a.Value = f.Text;
                    a.Suffix = f.Suffix;
                }
                show(a);
            });
            break;
        case 3:
        case 4:
        case 5: {
            // Each page has its own list's game id: for gid 7, page 3 reads list 7, page 4 list
            // 107 and page 5 list 307.
            const int listGid = page == 3 ? gid : page == 4 ? gid + 100 : gid + 300;
            BoardCall =
                WebOwned->WorldList(listGid, this, [show, fail](const std::optional<std::vector<web::TVokRecord>>& l) {
                    if (!l) return fail();
                    menu::BoardAnswer a;
                    a.Ok = true;
                    // An empty list, or a first entry whose nick is "#", has no leader: the figure
                    // is 0 and the hint reads No.
                    if (!l->empty() && l->front().Nick != "#") {
                        a.Value = std::to_string(l->front().Score);
                        a.HintAdded = table::FromCp1251(l->front().Nick);
                    } else {
                        a.Value = "0";
                        a.HintAdded = W("No");
                    }
                    show(a);
                });
            break;
        }
        case 6:
            BoardCall =
                WebOwned->ReadBalance(AccountOwned->User().Nick, this, [show, fail](const std::optional<int>& v) {
                    if (!v) return fail();
                    menu::BoardAnswer a;
                    a.Ok = true;
                    a.Value = std::to_string(*v);
                    a.HintAdded = QStringLiteral(": ") + QString::number(*v);
                    show(a);
                });
            break;
        default:
            // Any other page shows the number of accounts; a negative count is the failure.
            BoardCall = WebOwned->AccountCount(this, [show, fail](int count) {
                if (count < 0) return fail();
                menu::BoardAnswer a;
                a.Ok = true;
                a.Value = std::to_string(count);
                a.HintAdded = QString::number(count);
                show(a);
            });
            break;
    }
}

void TForm1::ReportGameStatistics(const GameEndValues& v) {
    web::GameStatistics g;
    // Only a game with neither a LAN nor a server table counts as a game against the computer. A
    // LAN game counts as hosted when this program is player 1.
    g.LocalWithComputer = !v.LanMode && !v.ServerMode;
    g.SeriesComplete = v.SeriesComplete;
    g.Score = v.History.HRes;
    g.HostedOnLan = v.LanMode && LanLinkOwned->OwnPlayer() == 1;
    g.Tournament = false;  // the server table's games are counted by the server's first player
    // The report's answer is not used.
    WebOwned->GameStatisticsReport(web::ServiceGameId(GameId), web::GameStatisticsFields(g), this, [](bool) {});
}

TournamentPlayer TForm1::TournamentPlayerNow() const {
    // The logged-in web account as the tournament's seat records carry it.
    const web::TVokUser& user = AccountOwned->User();
    auto field = [](const std::string& value, const char* absent) {
        // An empty field or "#" becomes "X". Any sex other than "W" becomes "M".
        return value.empty() || value == "#" ? std::string(absent) : value;
    };
    TournamentPlayer player;
    player.Nick = user.Nick;
    player.Country = field(user.Country1, "X");
    player.City = field(user.City, "X");
    player.Sex = user.Sex == "W" ? "W" : "M";
    return player;
}

void TForm1::SaveSeatPictures() {
    const GameState& g = GameSessionOwned->State();
    const std::filesystem::path folder = Folder / "History";
    std::error_code ec;
    // A folder that cannot be made only shows later, as failed saves of the pictures.
    std::filesystem::create_directories(folder, ec);
    for (int s = 1; s <= 4; ++s) {
        // Seat 4 takes the tournament player's own nick; the other seats take the names the game
        // state holds.
        const std::string nick = s == 4 ? TourPlayer.Nick : g.SeatName[s];
        if (nick.empty()) continue;
        // A nick is a name, never a path.
        if (nick.find_first_of("/\\") != std::string::npos || nick == "." || nick == "..") continue;
        const QString path = QString::fromStdString((folder / (Cp1251ToUtf8(nick) + ".bmp")).string());
        // Each photo arrives on its own and is saved as a BMP under the nick. Without a photo the
        // built-in picture is used, and without that a grey 48 by 48 square.
        WebOwned->Photo(nick, this, [path](const std::optional<QImage>& photo) {
            QImage picture = photo ? *photo : table::FindPicture(QStringLiteral("GAcNoM"));
            if (picture.isNull()) {
                picture = QImage(48, 48, QImage::Format_RGB32);
                picture.fill(QColor(0xC0, 0xC0, 0xC0));
            }
            picture.save(path, "BMP");
        });
    }
}

void TForm1::TournamentCommand() {
    MenuCommandSalute();
    if (!AccountOwned->IsLoggedIn() || AccountOwned->User().Nick.empty()) {
        ShowInformation(this, W("Log in to your account!"));
        return;
    }
    // Kept in TourPlayer, because the game's end and the seat pictures need it after this window
    // has gone.
    TourPlayer = TournamentPlayerNow();
    TFTour4 window(
        *Tables, *ServerLinkOwned, TourPlayer,
        [this] {
            NewGame game;
            game.AccountState = AccountStateNow();
            game.ProfileSlot = ServerSlot;
            game.Career.Name = TourPlayer.Nick;
            return game;
        },
        this);
    window.SetSound([this](const QString& name) { Sound(name); });
    // Tied to the window as its context, so the connection goes with the window when this function
    // returns. The score kept here is what OnGameFinished measures the game's change against.
    connect(ServerLinkOwned, &server::ServerLink::GameStarted, &window, [this, &window] {
        // The table's first deal: the game is on, the window closes.
        TourScoreBefore = window.Own().Score;
        ReopenTournament = true;
        ShowTableForGame();
        SaveSeatPictures();
    });
    window.exec();
}

// ---------------------------------------------------------------- pop-up

void TForm1::QuitCommand() {
    // Nothing happens without a game on the table, and nothing is lost until the player confirms.
    if (!GameOnTable()) return;
    Sound(QStringLiteral("WOpenFo"));
    if (!Confirm(this, W("You want to leave in the main menu?"), W("All datas for want of it will be lost!"))) return;
    SaveActiveClub();
    if (AccountStateNow() == AccountGameOn) AccountOwned->SetState(LoggedIn);
    GameSessionOwned->AbandonGame();
    // The LAN table closes too; the others see the connection go.
    LanLinkOwned->Close();
    ServerLinkOwned->Close();
    // Cleared so that going back to the menu does not open the tournament window again.
    ReopenTournament = false;
}

void TForm1::ChangeNameCommand() {
    if (!ChangeName->isEnabled()) return;
    ChangeNameDialog dialog(QString::fromStdString(Cp1251ToUtf8(S.PlayerName)), this);
    // Cancel or an empty name keeps the old name.
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenName().isEmpty()) return;
    S.PlayerName = Utf8ToCp1251(dialog.ChosenName().toStdString());
    // The table shows the new name at once and in the rounds still to come.
    GameSessionOwned->RenameHuman(S.PlayerName);
}

namespace {

// The help pages inside the program: "index.html" in English, "index_" +
// the language's suffix + ".html" for a language that has its own.
QString HelpResource(int language) {
    // English, language 0, always uses index.html. For any other language with suffix "sfx", the
    // page ":/help/index_sfx.html" is used when the program carries it, and index.html when it
    // does not.
    if (language != 0) {
        const std::string_view suffix = lang::LanguageSuffix(language);
        const QString own =
            QStringLiteral(":/help/index_%1.html").arg(QString::fromLatin1(suffix.data(), qsizetype(suffix.size())));
        if (QFile::exists(own)) return own;
    }
    return QStringLiteral(":/help/index.html");
}

}  // namespace

// True for English and for any language whose own page the program carries.
bool TForm1::HasHelpPage(int language) { return language == 0 || HelpResource(language) != HelpResource(0); }

std::filesystem::path TForm1::HelpPage() const {
    // The copy sits in the data folder's Help folder under the same file name as the resource.
    return Folder / "Help" / QFileInfo(HelpResource(S.Language)).fileName().toStdString();
}

void TForm1::HelpCommand() {
    // Where the player's language has no page of its own the English one
    // opens, and the player is told so.
    if (!HasHelpPage(S.Language))
        ShowInformation(this, W("The help is not translated into your language: it opens in English."));
    OpenHelp({});
}

void TForm1::OpenHelp(const QString& section) {
    // The help page travels inside the program; it is put beside the
    // player's files so that the browser can open it.
    QFile page(HelpResource(S.Language));
    // If the resource cannot be read, nothing opens and nothing is shown.
    if (!page.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = page.readAll();
    const std::filesystem::path path = HelpPage();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const auto current = ReadWholeFile(path);
    // The file is written only when it is missing or its bytes differ, so an unchanged page is not
    // written again.
    if (!current || *current != bytes.toStdString())
        WriteWholeFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    // A section becomes the URL's fragment, such as "lan" for the router help.
    if (!section.isEmpty()) url.setFragment(section);
    if (!OpenUrl(url)) {
        Sound(QStringLiteral("WWrongs"));
        ShowError(this, W("No browser could be started. The help is in the file:") + QStringLiteral("\n") +
                            QString::fromStdString(path.string()));
    }
}

void TForm1::AboutCommand() {
    // The version text is read as Latin-1 under the program's name in bold.
    QMessageBox::about(this, W("About"), QStringLiteral("<b>%1</b><br>%2").arg(W("Rovan-Tessel"), Latin(VersionText)));
}

// ---------------------------------------------------------------- end of game

void TForm1::OnGameFinished(const GameEndValues& finished) {
    GameEndValues values = finished;
    // A server game does not end in the local way: no club reload, no statistics report and no
    // end-of-series window follow here. Only the history is written, once the standing arrives.
    if (values.ServerMode) {
        // The server counted the game: the history takes the change of the
        // server score and the new rating as the service has them now.
        const std::int32_t before = TourScoreBefore;
        Tables->ReadStanding(TourPlayer.Nick, this, [this, values, before](const server::Standing& s) {
            GameEndValues v = values;
            // A negative value means the score is not known, and the game's own values stay. For
            // example, a score of 1500 before and 1520 now records a change of 20 with the new
            // rating.
            if (s.Score >= 0 && before >= 0) {
                v.History.HRes = s.Score - before;
                v.History.HRei = s.Rating;
            }
            for (const StoreMessage& message : EndGameLocal(v, Club).Messages) ShowError(this, MessageText(message));
        });
        return;
    }
    // An account game is a local game against the computer played while the account game is on.
    const bool accountGame = values.AccountState == AccountGameOn && !values.ServerMode && !values.LanMode;
    int accountPlace = 0, accountBonus = 0;
    bool accountSeries = false;
    if (accountGame) {
        // The account's record first: the rating this game ends with is the
        // one the account now holds.
        TFAccGame end(
            *AccountOwned, TFAccGame::Step::End, [this](const QString& name) { Sound(name); }, this);
        end.SetResult(values.History.HRes, values.ScoreAfter, true);
        if (end.Run()) {
            values.RatingAfter = end.Saved().Rating;
            // The account's series is complete when its series games start again from 0.
            accountSeries = end.Saved().KonL == 0;
            accountPlace = end.SeriesPlace();
            accountBonus = end.SeriesBonus();
        } else if (AccountOwned->GameRecord()) {
            // Unsaved: the charged game stays in the account as it was.
            values.RatingAfter = web::AddGameRating(AccountOwned->GameRecord()->Kon, AccountOwned->GameRecord()->Rating,
                                                    -web::GameStake);
        }
        values.History.HRei = values.RatingAfter;
    }
    // EndGameLocal writes the clubs; they are read back for the menu and the game is reported to
    // the statistics service.
    const EndGameResult result = EndGameLocal(values, Club);
    for (const StoreMessage& message : result.Messages) ShowError(this, MessageText(message));
    ReloadClubs();
    ReportGameStatistics(values);
    // The club's end-of-series window appears only for games outside the account, and the world
    // list is offered only for games that were not on a LAN and while that list is open.
    if (values.SeriesComplete && !accountGame) {
        ShowEndOfSeries(result.SeriesPlace, result.SeriesScore);
        // Outside LAN games the series may go to the world list as well.
        if (!values.LanMode && WebOwned->Addresses().WorldTopTenOpen) {
            TFormServerWrite send(
                *WebOwned, S, values.ScoreAfter, [this] { SaveSettingsNow(); }, this);
            send.exec();
        }
    }
    // An account series that has ended shows its own window with the account's place and bonus.
    if (accountGame && accountSeries && accountPlace > 0)
        ShowEndOfSeries(accountPlace, values.ScoreAfter, AccountGame, accountBonus);
    // Every game that ended as an account game leaves the account logged in but out of the game.
    if (AccountStateNow() == AccountGameOn) AccountOwned->SetState(LoggedIn);
    if (FMenuShown) RefreshClubTable();
}

void TForm1::ShowEndOfSeries(int place, std::int32_t score, int kind, int bonus) {
    // The window also takes the account state as it stands when it opens.
    table::EndGameInfo info;
    info.SeriesPlace = place;
    info.SeriesScore = score;
    info.SeriesBonus = bonus;
    info.Kind = kind;
    info.AccountState = AccountStateNow();
    table::TFormEndGame window(
        info, [this](const QString& name) { Sound(name); }, this);
    window.exec();
}

void TForm1::MenuCommandSalute() {
    Sound(QStringLiteral("WOpenFo"));
    // The click effect is drawn at the cursor, mapped into the window, only when the settings ask
    // for it.
    if (S.SaluteButtons)
        table::ClickEffect(this, mapFromGlobal(QCursor::pos()),
                           table::PackFoldersOf(QCoreApplication::applicationDirPath()));
}

void TForm1::Sound(const QString& name) {
    // With the sound off, nothing plays.
    if (S.SoundOn) Sounds.Play(name);
}

void TForm1::OnReturnedToMenu() {
    // Ignored while the title shows.
    if (FTitleShown) return;
    DrawMainMenu();
    Timer1.start();
    // After a server game the tournament window opens again.
    if (ReopenTournament) {
        ReopenTournament = false;
        // Deferred with a zero timeout, so this return to the menu finishes before the modal
        // tournament window opens.
        QTimer::singleShot(0, this, [this] { TournamentCommand(); });
    }
}

// ---------------------------------------------------------------- closing

void TForm1::closeEvent(QCloseEvent* event) {
    const bool gameWasOn = GameOnTable();
    if (gameWasOn) Sound(QStringLiteral("WOpenFo"));
    // Keeping is offered only after a completed initialisation, with the folder locked, and for a
    // game MayKeepGame allows. Any other game on the table only asks to be confirmed.
    if (gameWasOn && !FirstPaintPending && FolderLock.Held() && MayKeepGame(GameSessionOwned->State())) {
        // A local game may be kept for the next start instead of being lost.
        QMessageBox box(QMessageBox::Question, W("Rovan-Tessel"), W("You want to leave from game?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setInformativeText(W("Keep the game to go on with it at the next start?"));
        box.setDefaultButton(QMessageBox::Yes);
        const int answer = box.exec();
        // Cancel, Escape, or Yes with a failed write keeps the window open. No leaves without
        // keeping the game.
        if (answer == QMessageBox::Cancel || answer == QMessageBox::Escape ||
            (answer == QMessageBox::Yes && !KeepGame())) {
            event->ignore();
            return;
        }
    } else if (gameWasOn &&
               !Confirm(this, W("You want to leave from game?"), W("All datas for want of it will be lost!"))) {
        event->ignore();
        return;
    }
    Timer1.stop();
    MenuPage->StopAnimation();
    // A game being recorded is written before the settings.
    TablePage->FinishRecording();
    TablePage->WaitForRecording();
    // A window that never ran its initialisation saves nothing.
    if (!FirstPaintPending) {
        const StoreResult saved = SaveSettings(Folder, S, FClubFileFault);
        if (!saved.Ok) ShowError(this, MessageText(saved.Message));
        if (gameWasOn) SaveActiveClub();
    }
    // The program ends here: another copy may take the data folder.
    FolderLock.Release();
    event->accept();
}

}  // namespace rovan::shell

namespace rovan::shell {

// ---------------------------------------------------------------- a kept game

bool TForm1::KeepGame() {
    KeptGame kept;
    // The login and the club choice go with the state, so a resumed game ends by updating the same
    // club member.
    kept.State = GameSessionOwned->State();
    kept.Login = Club.Login;
    kept.Multiplayer = Club.Multiplayer;
    if (WriteKeptGame(Folder, kept)) return true;
    ShowError(this, W("The kept game could not be written."));
    return false;
}

bool TForm1::OfferKeptGame() {
    // Without the lock the kept file is not read or removed.
    if (!FolderLock.Held()) return false;
    KeptGameFile file = ReadKeptGame(Folder);
    if (file.Result == KeptRead::None) return false;
    KeptGame& kept = file.Game;
    // The member the game's end will update must still be the one who played.
    bool sound = file.Result == KeptRead::Ok;
    // A login in member slots 1 to 5 is checked against that slot: the slot must not be empty and
    // the first 20 characters of the names must match. Other slots are not checked.
    if (sound && kept.Login.ProfileSlot >= 1 && kept.Login.ProfileSlot <= 5) {
        const MemberLine& member = Startup.Active(kept.Multiplayer).Club.Members[kept.Login.ProfileSlot];
        sound = !member.Empty() && member.Name().substr(0, 20) == kept.Login.ProfileName.substr(0, 20);
    }
    // A damaged file, or one whose member has changed, is removed, so it is not offered again.
    if (!sound) {
        Sound(QStringLiteral("WWrongs"));
        ShowError(this, W("The kept game is damaged and cannot be resumed."));
        RemoveKeptGame(Folder);
        return false;
    }
    Sound(QStringLiteral("WOpenFo"));
    const bool resume = Confirm(this, W("A kept game is waiting. Go on with it where it stood?"), QString());
    // Taken up or declined, the file has served: a game is kept once.
    RemoveKeptGame(Folder);
    if (!resume) return false;
    Club.Login = kept.Login;
    Club.Multiplayer = kept.Multiplayer;
    S.PlayerName = kept.Login.PlayerName;
    ShowTableForGame();
    // If the session cannot resume the state, the window goes back to the menu; the file has
    // already been removed.
    if (GameSessionOwned->ResumeGame(kept.State)) return true;
    OnReturnedToMenu();
    return false;
}

}  // namespace rovan::shell
