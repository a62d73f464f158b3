/*
 * Builds the options dialog and its main-window entry point. The dialog owns an OptionsEditor
 * holding the settings and the hooks, creates the nine pages over it, wires the row table across
 * all of them and fills them, then draws its own header band with the title and language flag.
 * Every change applies at once through the hooks, so closing needs no saving; the dialog only
 * remembers the tab it closed on. OpenOptionsDialog builds the hooks from the main window and runs
 * the dialog modally.
 */
#include "shell/options_dialog.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/catalogue.h"
#include "lang/qt_language.h"
#include "lang/qword.h"
#include "shell/main_window.h"
#include "shell/options/editor.h"
#include "shell/options/pages.h"
#include "shell/options/rows.h"
#include "table/cards_button.h"
#include "table/dialogs.h"
#include "table/pictures.h"

namespace rovan::shell {

using lang::W;

namespace {

// The tab shown when the dialog opens next: the one it was closed on.
int LastTab = 0;

constexpr int HeaderHeight = 44;

}  // namespace

// Sizes 1 and 2 stay on any screen; each larger size is dropped when the screen is narrower or
// lower than its threshold. Example: a 1366 x 768 screen drops 5 and 4 but keeps 3, giving {1, 2,
// 3}.
std::vector<int> OfferedWindowSizes(QSize screen) {
    std::vector<int> sizes = {1, 2, 3, 4, 5};
    auto drop = [&](int size, int width, int height) {
        if (screen.width() < width || screen.height() < height) std::erase(sizes, size);
    };
    drop(5, 1520, 1020);
    drop(4, 1290, 870);
    drop(3, 990, 670);
    return sizes;
}

QString LanguageFlag(int language) {
    // Languages 8 and 9 have flag pictures of their own; the others build the name from the
    // catalogue's suffix.
    if (language == 8) return QStringLiteral("FlagOJap");
    if (language == 9) return QStringLiteral("FlagOKor");
    const std::string_view suffix = lang::LanguageSuffix(language);
    return QStringLiteral("FlagO") + QString::fromLatin1(suffix.data(), qsizetype(suffix.size()));
}

int TFormOptions::RememberedTab() { return LastTab; }

TFormOptions::TFormOptions(Settings& settings, OptionsHooks hooks, QWidget* parent) : QDialog(parent) {
    using namespace options;
    table::StyleDialog(this);
    // The editor exists before the pages, which keep a reference to it.
    Editor = std::make_unique<OptionsEditor>(settings, std::move(hooks), *this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, HeaderHeight + 6, 10, 10);
    column->setSpacing(8);
    TabControl = new QTabWidget(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->setUsesScrollButtons(false);
    column->addWidget(TabControl, 1);
    OptionsEditor& e = *Editor;
    Pages = {new GeneralPage(e),    new CardsPage(e),     new DecksPage(e), new GamePage(e),  new FontsPage(e),
             new BackgroundPage(e), new SaveGamesPage(e), new PacksPage(e), new DesignPage(e)};
    for (OptionsPage* page : Pages) {
        Editor->AddPage(page);
        TabControl->addTab(page, QString());
    }

    ButtonOk = table::MakeDialogButton(QString(), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setMinimumWidth(120);
    ButtonOk->setDefault(true);
    column->addWidget(ButtonOk, 0, Qt::AlignHCenter);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    // The order matters: rows are connected once all pages exist, since their controls are found
    // across the whole dialog, and the controls are filled before the pages open, the previews are
    // drawn and the captions are set.
    ConnectRows(*this, *Editor);
    Editor->ShowSettings();
    for (OptionsPage* page : Pages) page->Open();
    Editor->DrawPreviews();
    ApplyLanguage();
    table::ApplyNewButtons(this, Editor->S.NewButtons);
    TabControl->setCurrentIndex(std::clamp(LastTab, 0, TabCount - 1));
}

// Members go before the QDialog base deletes its children, so without this the editor would be
// destroyed while the pages still exist.
TFormOptions::~TFormOptions() {
    // The pages go while the editor their handlers use is still there.
    delete TabControl;
}

QString TFormOptions::FlagShown() const { return LanguageFlag(Editor->S.Language); }

void TFormOptions::ApplyLanguage() {
    // The catalogue is switched first so that every W call below reads the stored language.
    lang::SetLanguage(Editor->S.Language);
    setWindowTitle(W("Options"));
    static constexpr std::array<const char*, TabCount> TabWords = {"General", "Cards",      "Decks", "Game",  "Fonts",
                                                                   "BG",      "Save games", "DLL",   "Design"};
    for (int t = 0; t < TabCount; ++t) TabControl->setTabText(t, W(TabWords[static_cast<std::size_t>(t)]));
    ButtonOk->setText(W("Ok"));
    for (options::OptionsPage* page : Pages) page->Retranslate();

    // The window is as wide as its tabs need, never below its design width.
    const int tabsWidth = TabControl->tabBar()->sizeHint().width() + 24;
    // Example: a tab bar wanting 600 pixels gives a minimum width of 624; a narrower one keeps
    // 520.
    setMinimumWidth(std::max(520, tabsWidth));
    setMinimumHeight(HeaderHeight + 420);
    update();
}

// ---------------------------------------------------------------- the header

void TFormOptions::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The header: a band in the auxiliary design's colours, the title and the
    // flag of the current language.
    const Settings& s = Editor->S;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect band(0, 0, width(), HeaderHeight);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    QColor top(0x8a, 0x8a, 0x90), bottom(0x4a, 0x4a, 0x52), ribbon;
    // Purple windows take precedence over the window design; design 1 is a lighter grey, design 3
    // keeps the default grey and adds two red ribbons, and design 2, unless purple, adds a gilt
    // line.
    if (s.PurpleWindows) {
        top = QColor(0x8a, 0x4a, 0xa8);
        bottom = QColor(0x42, 0x18, 0x5a);
    } else if (s.WindowDesign == 1) {
        top = QColor(0xb4, 0xb4, 0xb8);
        bottom = QColor(0x8c, 0x8c, 0x92);
    } else if (s.WindowDesign == 3) {
        ribbon = QColor(0xb0, 0x18, 0x18);
    }
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    p.fillRect(band, shade);
    if (ribbon.isValid()) {
        p.fillRect(QRect(0, HeaderHeight - 7, width(), 4), ribbon);
        p.fillRect(QRect(0, 3, width(), 2), ribbon);
    }
    if (s.WindowDesign == 2 && !s.PurpleWindows) {
        // Aristocratic: a thin gilt line under the band.
        p.fillRect(QRect(0, HeaderHeight - 3, width(), 2), QColor(0xd4, 0xaf, 0x37));
    }
    QFont font = lang::LanguageFont(QFont(QStringLiteral("DejaVu Serif")));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    // A translucent black copy one pixel right and down gives the white title a shadow.
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(band.adjusted(15, 1, 0, 1), Qt::AlignVCenter | Qt::AlignLeft, W("Options"));
    p.setPen(Qt::white);
    p.drawText(band.adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, W("Options"));
    const QPixmap flag = table::PicturePixmap(LanguageFlag(s.Language), QSize(24, 16));
    const QPixmap big = flag.scaled(36, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The 24 x 16 flag is scaled to 36 x 24 and placed 14 pixels from the right edge, centred in
    // the 44-pixel band: (44 - 24) / 2 = 10 from the top.
    p.drawPixmap(width() - big.width() - 14, (HeaderHeight - big.height()) / 2, big);
}

// ---------------------------------------------------------------- closing

void TFormOptions::done(int result) {
    // Accept and reject both end here, so the tab is remembered however the dialog closes.
    LastTab = TabControl->currentIndex();
    QDialog::done(result);
}

void TFormOptions::reject() {
    // Every change is already made: Escape closes like "Ok".
    accept();
}

// ---------------------------------------------------------------- the main window's side

void OpenOptionsDialog(TForm1& window) {
    OptionsHooks hooks;
    hooks.MenuShown = window.MenuShown();
    // Falls back to the primary screen when the window has none yet.
    if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        hooks.Screen = screen->size();
    hooks.Apply = [&window](OptionsChange change) {
        switch (change) {
            case OptionsChange::Language: window.ApplyLanguage(); break;
            case OptionsChange::WindowSize: window.WindowSizeChanged(); break;
            case OptionsChange::Club:
            // Club and menu changes redraw the menu only while it is shown.
            case OptionsChange::Menu:
                if (window.MenuShown()) window.DrawMainMenu();
                break;
            case OptionsChange::Table:
                window.Table()->SetOptions(window.TableOptionsOf());
                window.ApplyPlayLevel();
                break;
        }
    };
    // Runs modally on the main window's live settings; window is captured by reference in Apply
    // and outlives exec.
    TFormOptions dialog(window.CurrentSettings(), std::move(hooks), &window);
    dialog.exec();
}

}  // namespace rovan::shell
