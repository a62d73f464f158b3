#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

#include "ai/pimc_player.h"
#include "engine/cp1251.h"
#include "lang/catalogue.h"
#include "lang/qt_language.h"
#include "lang/qword.h"
#include "shell/history_window.h"
#include "shell/options_dialog.h"
#include "shell/password_dialog.h"
#include "shell/prompts.h"
#include "shell/title_screen.h"
#include "shell/top_ten_window.h"
#include "store/file_io.h"
#include "table/dialogs.h"
#include "table/menu_pictures.h"

namespace rovan::shell {

using lang::W;

// Shows the chat box with a LAN table and hides it with the table; the input
// waits for the first deal.
struct TForm1::ChatWatcher : EngineListener {
    explicit ChatWatcher(TForm1& window) : Window(window) {}
    void OnEvent(const EngineEvent& event) override {
        ChatBox* chat = Window.ChatPanel;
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

QString Latin(const char* text) { return QString::fromLatin1(text); }

}  // namespace

TForm1::TForm1(std::filesystem::path dataFolder, QWidget* parent) : QWidget(parent), Folder(std::move(dataFolder)) {
    setWindowTitle(W("Rovan-Tessel"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));  // light grey under everything
    setPalette(pal);
    setAutoFillBackground(true);

    Screens = new QStackedLayout(this);
    Screens->setContentsMargins(0, 0, 0, 0);
    TitlePage = new TitleScreen(this);
    MenuPage = new menu::MenuScreen(this);
    TablePage = new table::TableScreen(this);
    GameSessionOwned = std::make_unique<session::GameSession>();
    TablePage->SetSession(GameSessionOwned.get());
    LanLinkOwned = new lan::LanLink(*GameSessionOwned);
    ChatPanel = new ChatBox(TablePage);
    ChatPanel->setGeometry(490, 8, 262, 120);  // the free corner right of the top hand
    ChatPanel->hide();
    ChatEvents = std::make_unique<ChatWatcher>(*this);
    GameSessionOwned->AddObserver(ChatEvents.get());
    connect(ChatPanel, &ChatBox::Sent, this,
            [this](const QString& text) { LanLinkOwned->SendChat(Utf8ToCp1251(text.toStdString())); });
    connect(ChatPanel, &ChatBox::RevealKeysTyped, this, [this] { GameSessionOwned->ToggleRevealHands(); });
    connect(LanLinkOwned, &lan::LanLink::ChatLine, this, [this](int player, const QString& text) {
        if (player != LanLinkOwned->OwnPlayer()) Sound(QStringLiteral("WToMenK"));  // a line from the table
        ChatPanel->ShowLine(player, QString::fromStdString(Cp1251ToUtf8(text.toLatin1().toStdString())));
    });
    connect(LanLinkOwned, &lan::LanLink::Interrupted, this, [this](int player, const QString&) {
        ChatPanel->SetInputEnabled(false);
        ShowLanInterrupted(player);
    });
    Screens->addWidget(TitlePage);
    Screens->addWidget(MenuPage);
    Screens->addWidget(TablePage);
    Screens->setCurrentWidget(TitlePage);
    setFixedSize(DesignClient);
    move(0, 0);

    BuildPopupMenu();

    connect(TitlePage, &TitleScreen::Left, this, &TForm1::LeaveTitle);
    connect(MenuPage, &menu::MenuScreen::MemberClicked, this, &TForm1::MemberCommand);
    connect(MenuPage, &menu::MenuScreen::NewPlayerClicked, this, &TForm1::NewPlayerCommand);
    connect(MenuPage, &menu::MenuScreen::TopTenClicked, this, &TForm1::TopTenCommand);
    connect(MenuPage, &menu::MenuScreen::OptionsClicked, this, &TForm1::OptionsCommand);
    connect(MenuPage, &menu::MenuScreen::ExitClicked, this, [this] {
        Sound(QStringLiteral("WOpenFo"));
        close();
    });
    connect(MenuPage, &menu::MenuScreen::HistoryClicked, this, &TForm1::HistoryCommand);
    connect(MenuPage, &menu::MenuScreen::ModeClicked, this, &TForm1::ModeCommand);
    connect(MenuPage, &menu::MenuScreen::CaptionClicked, this, &TForm1::CaptionCommand);
    connect(MenuPage, &menu::MenuScreen::AccountClicked, this, &TForm1::AccountCommand);
    connect(MenuPage, &menu::MenuScreen::TournamentClicked, this, &TForm1::AccountCommand);
    connect(MenuPage, &menu::MenuScreen::HelpClicked, this, &TForm1::HelpCommand);

    connect(TablePage, &table::TableScreen::GameFinished, this, &TForm1::OnGameFinished);
    connect(TablePage, &table::TableScreen::ReturnedToMenu, this, &TForm1::OnReturnedToMenu);
    connect(TablePage, &table::TableScreen::MenuCommandsChanged, this,
            [this](bool exitToMenu, bool generalScore, bool changeName) {
                Quit->setEnabled(exitToMenu);
                GenCount->setEnabled(generalScore);
                ChangeName->setEnabled(changeName);
            });
    connect(TablePage, &table::TableScreen::OptionsChanged, this, [this](const table::TableOptions& o) {
        S.Speed = static_cast<std::uint8_t>(o.Speed);
        S.CardFaceSet = static_cast<std::uint8_t>(o.CardFaceSet);
        S.DeckBack = static_cast<std::uint8_t>(o.DeckBack);
        S.Background = o.Background;
        S.BackgroundColour = o.BackgroundColour;
    });
    connect(TablePage, &table::TableScreen::PopupRequested, this, [this](const QPoint& at) { PopupMenu->popup(at); });

    Timer1.setInterval(20);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

TForm1::~TForm1() {
    if (GameSessionOwned && ChatEvents) GameSessionOwned->RemoveObserver(ChatEvents.get());
}

void TForm1::BuildPopupMenu() {
    PopupMenu = new QMenu(this);
    GenCount = PopupMenu->addAction(QString(), this, [this] { TablePage->ShowGeneralScore(); });
    Quit = PopupMenu->addAction(QString(), this, &TForm1::QuitCommand);
    ChangeName = PopupMenu->addAction(QString(), this, &TForm1::ChangeNameCommand);
    MSpeed = PopupMenu->addAction(QString(), this, [this] { TablePage->ShowSpeedDialog(); });
    PopupMenu->addSeparator();
    Help = PopupMenu->addAction(QString(), this, &TForm1::HelpCommand);
    About = PopupMenu->addAction(QString(), this, &TForm1::AboutCommand);
    // The game commands wait for the first deal.
    GenCount->setEnabled(false);
    Quit->setEnabled(false);
    ChangeName->setEnabled(false);
    TablePage->setContextMenuPolicy(Qt::DefaultContextMenu);
}

// ---------------------------------------------------------------- start-up

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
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
    FirstPaintPending = false;

    // One copy of the program at a time holds the data folder. A first start
    // installs it; an end of a game cut short by a crash is completed.
    DataFolderStart folder = OpenDataFolder(Folder);
    for (const StoreMessage& message : folder.Messages) ShowError(this, MessageText(message));
    if (folder.Locked == LockResult::Busy) {
        // Another copy writes here: this one writes nothing and ends.
        FClubFileFault = true;
        emit StartupDone(false);
        close();
        return;
    }
    FolderLock = std::move(folder.Lock);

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
    TablePage->SetOptions(TableOptionsOf());
    ApplyLanguage();
    TitlePage->setFocus();
    emit StartupDone(true);
}

void TForm1::LeaveTitle() {
    if (!FTitleShown || FirstPaintPending || FClubFileFault) return;
    Timer1.stop();
    FTitleShown = false;
    ApplyWindowSize();
    DrawMainMenu();
    Timer1.start();
    FMenuShown = true;
}

QSize TForm1::TableSize() const {
    QSize full = DesignClient;
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        full = table::TableLayout::FullScreenClientSize(screen->availableGeometry().size(), frameGeometry().size(),
                                                        geometry().size());
    return table::TableLayout::TableSizeOf(S.WindowSize, full);
}

table::TableOptions TForm1::TableOptionsOf() const {
    table::TableOptions o;
    o.WindowSize = S.WindowSize;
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
    o.DecorFont = QString::fromStdString(Cp1251ToUtf8(S.DecorFont));
    o.DecorScale = S.DecorScale;
    o.SerifFont = QString::fromStdString(Cp1251ToUtf8(S.SerifFont));
    o.SerifScale = S.SerifScale;
    return o;
}

void TForm1::ApplyWindowSize() {
    const QSize size = TableSize();
    TablePage->SetOptions(TableOptionsOf());
    setFixedSize(size);
    if (S.WindowSize != 2) {
        // Centred on the screen, as the menu always shows it.
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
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
    if (FMenuShown) DrawMainMenu();
}

// ---------------------------------------------------------------- the menu

const ClubFile& TForm1::ActiveClub() const { return Startup.Active(S.Multiplayer).Club; }

void TForm1::DrawMainMenu() {
    GenCount->setEnabled(false);
    Quit->setEnabled(false);
    ChangeName->setEnabled(false);

    const QSize size = TableSize();
    const menu::MenuScale scale = menu::MenuScale::ForWindow(S.WindowSize, size.width(), size.height());
    menu::MenuView v;
    v.WindowSize = S.WindowSize;
    v.Table = size;
    v.MenuDesign = S.MenuDesign;
    v.NewButtons = S.NewButtons;
    v.GifAnimation = S.GifAnimation;
    v.Multiplayer = S.Multiplayer;
    v.CaptionColour = S.CaptionColour;
    v.ClubColumn = S.ClubColumn;
    v.LoggedIn = AccountState != NotLoggedIn;
    v.LanguageSuffix = QString::fromLatin1(lang::LanguageSuffix(S.Language).data(),
                                           qsizetype(lang::LanguageSuffix(S.Language).size()));
    v.DecorFont = QString::fromStdString(Cp1251ToUtf8(S.DecorFont));
    v.FixedFont = QString::fromStdString(Cp1251ToUtf8(S.FixedFont));
    v.ConewFont = QString::fromStdString(Cp1251ToUtf8(S.ConewFont));
    v.DecorSize20 = ScaledFontSize(S, 20, "decor");
    v.FixedSize11 = ScaledFontSize(S, 11, "fixed");
    v.ConewSizeRow = ScaledFontSize(S, scale.Scaled(16), "conew");
    MenuPage->DrawMainMenu(v);
    RefreshClubTable();
    Screens->setCurrentWidget(MenuPage);
    FMenuShown = true;
}

void TForm1::RefreshClubTable() {
    auto width = [this](bool member) {
        return [this, member](const std::string& caption) {
            const QString text = QString::fromStdString(Cp1251ToUtf8(caption));
            return member ? MenuPage->MemberCaptionWidth(text) : MenuPage->RecordCaptionWidth(text);
        };
    };
    const ClubTable table = MakeClubTable(ActiveClub(), S.ClubColumn, width(true), width(false));
    std::array<QString, 5> members;
    for (int k = 0; k < 5; ++k) members[k] = QString::fromStdString(Cp1251ToUtf8(table.MemberCaptions[k + 1]));
    std::array<QString, 3> records;
    for (int k = 0; k < 3; ++k) records[k] = QString::fromStdString(Cp1251ToUtf8(table.RecordCaptions[k + 1]));
    MenuPage->SetClubTable(members, W(table.Heading), records);
}

void TForm1::ReloadClubs() {
    // The files are the truth after every write: read them back for the menu.
    const ClubCheck local = CheckClubFile(ClubFilePath(Folder, false));
    const ClubCheck net = CheckClubFile(ClubFilePath(Folder, true));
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
    return true;
}

void TForm1::ApplyLanguage() {
    lang::SetLanguage(S.Language);
    // Qt's own buttons and dialogs, and the faces for Chinese, Japanese and Korean.
    lang::ApplyQtLanguage(S.Language);
    setWindowTitle(W("Rovan-Tessel"));
    GenCount->setText(W("General score"));
    Quit->setText(W("Exit to menu"));
    ChangeName->setText(W("To change a name"));
    MSpeed->setText(W("Speed"));
    Help->setText(W("Help"));
    About->setText(W("About"));
    const std::string_view suffix = lang::LanguageSuffix(S.Language);
    TitlePage->SetLanguageSuffix(QString::fromLatin1(suffix.data(), qsizetype(suffix.size())));
    if (FMenuShown) {
        MenuPage->ApplyLanguage();
        DrawMainMenu();
    }
}

void TForm1::Timer1Timer() {
    if (FMenuShown) MenuPage->AnimateMainMenu(QDateTime::currentDateTime());
}

// ---------------------------------------------------------------- commands

void TForm1::MemberCommand(int slot) {
    Sound(QStringLiteral("WOpenFo"));
    if (slot < 1 || slot > 5) return;
    if (ActiveClub().Members[slot].Empty()) return;  // an empty slot does nothing
    OpenWelcome(slot);
}

void TForm1::NewPlayerCommand() {
    Sound(QStringLiteral("WOpenFo"));
    OpenWelcome(GuestSlot);
}

void TForm1::OpenWelcome(int slot) {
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
    Club.Login = login;
    // The game's update goes to the club the login came from.
    Club.Multiplayer = S.Multiplayer;
    S.PlayerName = login.PlayerName;
    NewGame game;
    game.OrderedMode = S.OrderedMode;
    game.EralashOn = S.EralashOn;
    game.LongMatch = S.LongMatch;
    game.AccountState = AccountState;
    // The member's career (or the new player's name) goes into the game.
    StartClubGame(game, Club);
    return game;
}

void TForm1::ShowTableForGame() {
    MenuPage->StopAnimation();
    Timer1.stop();
    FMenuShown = false;
    Screens->setCurrentWidget(TablePage);
    TablePage->SetOptions(TableOptionsOf());
    ApplyPlayLevel();
}

void TForm1::ApplyPlayLevel() {
    GameSessionOwned->SetPlayLevel(S.ComputerLevel == 1 ? ai::PlayLevel::Expert : ai::PlayLevel::Standard);
}

void TForm1::StartNewGame(const MemberLogin& login) {
    const NewGame game = NewGameOf(login);
    ShowTableForGame();
    GameSessionOwned->StartGame(game);
}

void TForm1::StartLanTable(const MemberLogin& login, const LanChoice& choice) {
    const NewGame game = NewGameOf(login);
    const std::string name = login.PlayerName;
    if (choice.Host) {
        if (!LanLinkOwned->Listen(static_cast<quint16>(choice.Port), name)) {
            ShowError(this, W("Incorrect Port!"));
            return;
        }
    } else {
        LanLinkOwned->Join(choice.Address, static_cast<quint16>(choice.Port), name);
    }
    TFormWaiting waiting(*LanLinkOwned, choice.Host, this);
    if (!choice.Host && LanLinkOwned->CurrentPhase() == lan::LanLink::Phase::Idle)
        waiting.Status()->setText(W("There are no accessible games"));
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
    Sound(QStringLiteral("WOpenFo"));
    TFormTopTen window(ActiveClub(), S.Multiplayer, this);
    window.exec();
}

void TForm1::OptionsCommand() {
    Sound(QStringLiteral("WOpenFo"));
    OpenOptionsDialog(*this);
}

void TForm1::HistoryCommand() {
    Sound(QStringLiteral("WOpenFo"));
    TFHistory window(Folder, this);
    window.exec();
}

void TForm1::ModeCommand() {
    Sound(QStringLiteral("WOpenFo"));
    // The club being left is saved, then the other club shows.
    SaveActiveClub();
    S.Multiplayer = !S.Multiplayer;
    DrawMainMenu();
}

void TForm1::CaptionCommand() {
    Sound(QStringLiteral("WOpenFo"));
    S.CaptionColour = static_cast<std::uint8_t>(menu::NextCaptionColour(S.CaptionColour));
    MenuPage->SetCaptionColour(S.CaptionColour);
}

void TForm1::AccountCommand() {
    Sound(QStringLiteral("WOpenFo"));
    ShowInformation(this, W("Log in to your account!"));
}

// ---------------------------------------------------------------- pop-up

void TForm1::QuitCommand() {
    if (!GameOnTable()) return;
    Sound(QStringLiteral("WOpenFo"));
    if (!Confirm(this, W("You want to leave in the main menu?"), W("All datas for want of it will be lost!"))) return;
    SaveActiveClub();
    if (AccountState == AccountGameOn) AccountState = LoggedIn;
    GameSessionOwned->AbandonGame();
    // The LAN table closes too; the others see the connection go.
    LanLinkOwned->Close();
}

void TForm1::ChangeNameCommand() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, W("To change a name"), W("Enter Your name:"), QLineEdit::Normal,
                                               QString::fromStdString(Cp1251ToUtf8(S.PlayerName)), &ok)
                             .left(20);
    if (!ok || name.trimmed().isEmpty()) return;
    S.PlayerName = Utf8ToCp1251(name.toStdString());
}

std::filesystem::path TForm1::HelpPage() const { return Folder / "Help" / "index.html"; }

void TForm1::HelpCommand() {
    if (S.Language == 0)
        ShowInformation(this, W("Excuse!\n\rThe file of the help is not translated to the English language."));
    OpenHelp({});
}

void TForm1::OpenHelp(const QString& section) {
    // The help page travels inside the program; it is put beside the
    // player's files so that the browser can open it.
    QFile page(QStringLiteral(":/help/index.html"));
    if (!page.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = page.readAll();
    const std::filesystem::path path = HelpPage();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const auto current = ReadWholeFile(path);
    if (!current || *current != bytes.toStdString())
        WriteWholeFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    if (!section.isEmpty()) url.setFragment(section);
    OpenUrl(url);
}

void TForm1::AboutCommand() {
    QMessageBox::about(this, W("About"), QStringLiteral("<b>%1</b><br>%2").arg(W("Rovan-Tessel"), Latin(VersionText)));
}

// ---------------------------------------------------------------- end of game

void TForm1::OnGameFinished(const GameEndValues& values) {
    const EndGameResult result = EndGameLocal(values, Club);
    for (const StoreMessage& message : result.Messages) ShowError(this, MessageText(message));
    ReloadClubs();
    if (values.SeriesComplete && AccountState != AccountGameOn) ShowEndOfSeries(result.SeriesPlace, result.SeriesScore);
    if (AccountState == AccountGameOn) AccountState = LoggedIn;
    if (FMenuShown) RefreshClubTable();
}

void TForm1::ShowEndOfSeries(int place, std::int32_t score) {
    table::EndGameInfo info;
    info.SeriesPlace = place;
    info.SeriesScore = score;
    info.Kind = LocalGame;
    info.AccountState = AccountState;
    table::TFormEndGame window(
        info, [this](const QString& name) { Sound(name); }, this);
    window.exec();
}

void TForm1::Sound(const QString& name) {
    if (S.SoundOn) Sounds.Play(name);
}

void TForm1::OnReturnedToMenu() {
    if (FTitleShown) return;
    DrawMainMenu();
    Timer1.start();
}

// ---------------------------------------------------------------- closing

void TForm1::closeEvent(QCloseEvent* event) {
    const bool gameWasOn = GameOnTable();
    if (gameWasOn) Sound(QStringLiteral("WOpenFo"));
    if (gameWasOn && !Confirm(this, W("You want to leave from game?"), W("All datas for want of it will be lost!"))) {
        event->ignore();
        return;
    }
    Timer1.stop();
    MenuPage->StopAnimation();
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
