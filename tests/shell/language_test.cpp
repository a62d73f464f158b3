// The program in all ten languages: every caption, button and label fits its
// space in every language at every window size; switching the language
// re-labels every open window; Qt's own texts and the faces of Chinese,
// Japanese and Korean follow the language.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextLayout>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/game_end.h"
#include "lang/catalogue.h"
#include "lang/qt_language.h"
#include "lang/words_table.h"
#include "shell/history_window.h"
#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "shell/passport_dialog.h"
#include "shell/password_dialog.h"
#include "shell/top_ten_window.h"
#include "shell_test_support.h"
#include "store/club.h"
#include "table/cards_button.h"
#include "table/dialogs.h"
#include "table/layout.h"
#include "table/panels.h"

using namespace rovan;
using namespace rovan::shell;
using namespace rovan::shell::test;

namespace {

// The catalogue gives a string_view, which need not end in a null, so its length is passed
// explicitly.
QString Word(std::string_view key, int language) {
    const std::string_view w = lang::Word(key, language);
    return QString::fromUtf8(w.data(), qsizetype(w.size()));
}

struct Menu {
    Menu() : w(home.DataFolder()) {
        w.show();
        w.FirstPaint();
        w.CurrentSettings().SoundOn = false;
        w.LeaveTitle();
    }
    // Language is process-wide for both the catalogue and Qt's translations, so it is reset to 0
    // here; otherwise later tests would run in the last language set.
    ~Menu() {
        lang::SetLanguage(0);
        lang::ApplyQtLanguage(0);
    }
    // Only the setting is written; ApplyLanguage then re-labels the window from it.
    void SetLanguage(int language) {
        w.CurrentSettings().Language = static_cast<std::uint8_t>(language);
        w.ApplyLanguage();
    }
    TempDataHome home;
    TForm1 w;
};

// ---------------------------------------------------------------- clipping

struct Clip {
    // Where names the window and the widget, Text is the caption, and Need and Room are the pixels
    // it needs and the pixels it has.
    QString Where;
    QString Text;
    int Need = 0;
    int Room = 0;
};

QString NameOf(const QWidget* w) {
    // Falls back to the class name, so unnamed widgets still show something in the report.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Multi-line text is as wide as its widest line: "ab\nabcd" measures as "abcd".
int Advance(const QFont& font, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    return widest;
}

// What of `w` does not fit: a card-style button's caption between its caps,
// a label's text in its box, a check box's text beside its mark, a group's
// title, the tabs in their bar, every item of a list box in its field.
void CheckWidget(const QWidget* w, const QString& window, std::vector<Clip>& clips) {
    auto clipped = [&](const QString& text, int need, int room) {
        // A clip is recorded only when the need exceeds the room; an exact fit passes.
        if (need > room) clips.push_back({window + QStringLiteral(" / ") + NameOf(w), text, need, room});
    };
    if (const auto* card = qobject_cast<const table::TVokCardsButton*>(w)) {
        const int cap = table::DesignOfHeight(card->height()).CapWidth;
        // A negative margin centres the caption between the two caps: width 200 with caps of 20
        // leaves 160. Otherwise the glyph and a further 30 pixels share the row with a single cap.
        const int room =
            card->Margin() < 0 ? card->width() - 2 * cap : card->width() - cap - card->Glyph().width() - 30;
        clipped(card->text(), Advance(card->font(), card->text()), room);
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* box = static_cast<const QAbstractButton*>(w);
        // The size hint of a check box or radio button already counts its mark and spacing.
        clipped(box->text(), box->sizeHint().width(), box->width());
    } else if (const auto* push = qobject_cast<const QPushButton*>(w)) {
        const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push);
        // The style's button margin is added to the caption's advance.
        clipped(push->text(), Advance(push->font(), push->text()) + margin, push->width());
    } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty()) return;
        // A wrapping label may grow downward, so only its height at the current width counts;
        // other labels must fit both ways.
        if (l->wordWrap()) {
            clipped(l->text(), l->heightForWidth(l->width()), l->height());
        } else {
            clipped(l->text(), l->sizeHint().width(), l->width());
            clipped(l->text(), l->sizeHint().height(), l->height());
        }
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (!g->title().isEmpty()) clipped(g->title(), Advance(g->font(), g->title()) + 12, g->width());
    } else if (const auto* t = qobject_cast<const QTabBar*>(w)) {
        QStringList texts;
        for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
        // The tab texts are joined only for the report; the bar's whole size hint is what must
        // fit.
        clipped(texts.join(QLatin1Char('|')), t->sizeHint().width(), t->width());
    } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        // The option is filled from the combo box itself, so the style returns the edit field's
        // rect, the room each item's text and icon get.
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.subControls = QStyle::SC_All;
        const int field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        for (int i = 0; i < c->count(); ++i) {
            // An item's icon takes its width plus 4 pixels of spacing.
            const int icon = c->itemIcon(i).isNull() ? 0 : c->iconSize().width() + 4;
            clipped(c->itemText(i), Advance(c->font(), c->itemText(i)) + icon, field);
        }
    }
}

void CheckWindow(const QWidget* root, const QString& window, std::vector<Clip>& clips) {
    CheckWidget(root, window, clips);
    // findChildren searches all descendants; hidden widgets are skipped because they show nothing.
    for (const QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisible()) CheckWidget(w, window, clips);
}

void Settle() {
    // Three passes let layout and resize events that post further events settle.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The dialogs of the table and of the menu, each shown as the program shows it.
void CheckDialogs(TForm1& w, const QString& language, std::vector<Clip>& clips) {
    // Each dialog is shown so that its layout gives its widgets real sizes, then hidden again
    // before the next one.
    auto check = [&](QDialog& d, const char* name) {
        d.show();
        Settle();
        CheckWindow(&d, language + QLatin1Char(' ') + QLatin1String(name), clips);
        d.hide();
    };
    {
        table::TFormRovan order({true, true, true, true, true, true, true, true}, &w);
        check(order, "order");
    }
    {
        table::TFormCount count(QStringLiteral("Anna"), TCount{"12", "3", "100", "96", "-40", "1500", "1520"}, &w);
        check(count, "general score");
    }
    // Three series places, each built into its own end-of-series dialog.
    for (int place : {1, 5, 15}) {
        table::EndGameInfo info;
        info.SeriesPlace = place;
        info.SeriesScore = 312;
        table::TFormEndGame end(info, {}, &w);
        check(end, "end of series");
    }
    {
        QPixmap card(69, 94);
        card.fill(Qt::white);
        table::SpeedDialog speed(4, card, &w);
        check(speed, "speed");
    }
    {
        TFormPassword fresh(w.ActiveClub(), GuestSlot, &w);
        check(fresh, "welcome");
    }
    {
        TFormTopTen topTen(w.ActiveClub(), false, &w);
        check(topTen, "top ten");
    }
    {
        TFHistory history(w.DataFolder(), &w);
        check(history, "history");
    }
    {
        TFormPassport passport(w.CurrentSettings(), &w);
        check(passport, "passport");
    }
    // A fixed screen size and a Notice that does nothing let the options dialog run without a real
    // screen or messages.
    OptionsHooks hooks;
    hooks.Screen = QSize(1920, 1080);
    hooks.Notice = [](const QString&) {};
    TFormOptions options(w.CurrentSettings(), hooks, &w);
    auto* tabs = options.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    options.show();
    for (int t = 0; t < TFormOptions::TabCount; ++t) {
        // Each tab is made current in turn, because CheckWindow skips the widgets of hidden tabs.
        tabs->setCurrentIndex(t);
        Settle();
        CheckWindow(&options, language + QStringLiteral(" options tab %1").arg(t), clips);
    }
    options.hide();
}

// The words the table paints: the round panel's lines in its frame and the
// contract names on the speech plates, at the sizes the table draws them.
void CheckTablePictures(int windowSize, const QString& where, std::vector<Clip>& clips) {
    table::TableLayout l;
    l.SetWindowSize(windowSize, QSize(1024, 768));
    const table::FontRoles f;
    // The panel's border and its corner pips take 10 design pixels on each side.
    const int panelRoom = l.Scaled(110) - 2 * l.Scaled(10);
    auto clipped = [&](const QString& text, int need, int room) {
        if (need > room) clips.push_back({where, text, need, room});
    };
    auto panelLine = [&](const QString& text) {
        // The font size is the one PanelFontSize picks for this text, so a long line is measured
        // at the smaller size the table would draw it at.
        clipped(text, Advance(f.Decorative(table::PanelFontSize(l, text, f), true), text), panelRoom);
    };
    // A two-digit round number is added to the caption.
    panelLine(Word("Round:", lang::CurrentLanguage()) + QStringLiteral(" 32"));
    for (int contract = 1; contract <= 14; ++contract)
        for (const QString& key : table::ContractLineKeys(contract))
            if (!key.isEmpty()) panelLine(Word(key.toStdString(), lang::CurrentLanguage()));
    for (int item = 0; item < 7; ++item) {
        const std::string_view name = lang::ListWord("To not take tricks", item);
        const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
        const int size = table::PlateFontSize(l, text, f);
        // Each of the seven contract names is measured at the size PlateFontSize picks and must
        // fit a plate 150 design pixels wide.
        clipped(text, Advance(f.SerifFace(size, true), text), l.Scaled(150));
    }
}

// The table's two buttons write a long caption smaller, down to 8 pixels:
// each caption the table shows must fit at that size.
void CheckTableButtons(TForm1& w, const QString& where, std::vector<Clip>& clips) {
    table::TVokCardsButton* button = w.Table()->ContinueButton();
    // The button's room is its width minus both caps and 6 more pixels.
    const int room = button->width() - 2 * table::DesignOfHeight(button->height()).CapWidth - 6;
    QFont smallest = button->font();
    // 8 pixels is the smallest size the button writes, so a caption that overflows even at 8 does
    // not fit.
    smallest.setPixelSize(8);
    for (const char* key : {"To Begin of Round", "OK", "Next Round", "To sum up of game", "Exit to menu", "Pass"}) {
        const QString text = Word(key, lang::CurrentLanguage());
        if (Advance(smallest, text) > room)
            clips.push_back({where + QStringLiteral(" table button"), text, Advance(smallest, text), room});
    }
}

std::string Report(const std::vector<Clip>& clips) {
    std::string out;
    // One report line per clip, as Where: "Text" needs Need, has Room.
    for (const Clip& c : clips)
        out += (c.Where + QStringLiteral(": \"") + c.Text +
                QStringLiteral("\" needs %1, has %2\n").arg(c.Need).arg(c.Room))
                   .toStdString();
    return out;
}

}  // namespace

TEST(Languages, EveryCaptionFitsInEveryLanguageAtEveryWindowSize) {
    Menu m;
    std::vector<Clip> clips;
    // Every clip is gathered across all languages and sizes before one check, so a failure reports
    // all of them at once.
    for (int language = 0; language < lang::LanguageCount; ++language) {
        m.SetLanguage(language);
        const QString name = QString::fromUtf8(lang::LanguageName(language).data());
        for (int size = 1; size <= 5; ++size) {
            m.w.CurrentSettings().WindowSize = static_cast<std::uint8_t>(size);
            m.w.WindowSizeChanged();
            Settle();
            const QString where = name + QStringLiteral(" size %1").arg(size);
            CheckWindow(&m.w, where + QStringLiteral(" menu"), clips);
            CheckTablePictures(size, where + QStringLiteral(" table"), clips);
            CheckTableButtons(m.w, where, clips);
        }
        // Back to size 1 before the dialogs, so each language's dialogs are checked at the same
        // size.
        m.w.CurrentSettings().WindowSize = 1;
        m.w.WindowSizeChanged();
        CheckDialogs(m.w, name, clips);
    }
    EXPECT_TRUE(clips.empty()) << clips.size() << " captions do not fit:\n" << Report(clips);
}

// ---------------------------------------------------------------- switching

namespace {

// The "Yes" button of Qt's message boxes in each language, from Qt's own translations.
constexpr const char* kYes[lang::LanguageCount] = {"&Yes",   "&Да", "&Ja",  "&Oui",     "&Sí",
                                                   "是(&Y)", "&Sì", "&Ano", "はい(&Y)", "예(&Y)"};

QString YesButtonText() {
    // Qt puts its own translated text on the standard Yes button, so this reads whatever Qt
    // translation is loaded.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

// Every text a window shows now: captions, titles, tabs, list items, menu items.
std::vector<QString> TextsOf(const QWidget* root) {
    std::vector<QString> texts;
    auto add = [&](const QWidget* w) {
        // Hidden widgets are skipped, but menu actions are read below regardless, since a closed
        // menu is itself hidden.
        if (!w->isVisible()) return;
        if (w->isWindow()) texts.push_back(w->windowTitle());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) texts.push_back(b->text());
        if (const auto* l = qobject_cast<const QLabel*>(w)) texts.push_back(l->text());
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) texts.push_back(g->title());
        if (const auto* t = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) texts.push_back(t->tabText(i));
        if (const auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) texts.push_back(c->itemText(i));
    };
    add(root);
    for (const QWidget* w : root->findChildren<QWidget*>()) add(w);
    for (const QMenu* menu : root->findChildren<QMenu*>())
        for (const QAction* a : menu->actions()) texts.push_back(a->text());
    return texts;
}

// The texts among `texts` that are a word's entry in `from` but no word's
// entry in `to`: left in the language that was switched away from.
std::vector<QString> LeftIn(const std::vector<QString>& texts, int from, int to) {
    // A text still in the old language is one of its words that is no word in the new one, so
    // words spelled alike in both are not flagged; blank texts are ignored.
    std::set<QString> before, after;
    // The language list names every language in its own words, in every language.
    for (int language = 0; language < lang::LanguageCount; ++language)
        after.insert(QString::fromUtf8(lang::LanguageName(language).data()));
    for (int i = 0; i < lang::detail::kWordCount; ++i) {
        before.insert(QString::fromUtf8(lang::detail::kWords[i][from].data()));
        after.insert(QString::fromUtf8(lang::detail::kWords[i][to].data()));
    }
    std::vector<QString> left;
    for (const QString& t : texts)
        if (!t.trimmed().isEmpty() && before.count(t) && !after.count(t)) left.push_back(t);
    return left;
}

}  // namespace

TEST(Languages, SwitchingRelabelsEveryOpenWindow) {
    Menu m;
    OptionsHooks hooks;
    hooks.Screen = QSize(1920, 1080);
    hooks.Notice = [](const QString&) {};
    hooks.Apply = [&m](OptionsChange change) {
        if (change == OptionsChange::Language) m.w.ApplyLanguage();
    };
    TFormOptions options(m.w.CurrentSettings(), hooks, &m.w);
    options.show();
    auto* list = options.findChild<QComboBox*>(QStringLiteral("ComboBoxLanguage"));
    ASSERT_NE(list, nullptr);
    // Through every language and back to English, one switch at a time, as the
    // player does it in the language list.
    int from = 0;
    // English comes last so that every switch, including the return, starts from the language
    // before it.
    for (int to : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        // The list's index equals the language number; the change goes through hooks.Apply to
        // ApplyLanguage, and the assert confirms the setting followed.
        list->setCurrentIndex(to);
        Settle();
        ASSERT_EQ(m.w.CurrentSettings().Language, to);
        for (const QWidget* window : {static_cast<const QWidget*>(&m.w), static_cast<const QWidget*>(&options)}) {
            const std::vector<QString> texts = TextsOf(window);
            // More than 20 texts guards against passing on a window that shows almost nothing.
            EXPECT_GT(texts.size(), 20u);
            for (const QString& t : LeftIn(texts, from, to))
                ADD_FAILURE() << NameOf(window).toStdString() << " still shows \"" << t.toStdString()
                              << "\" after switching from " << from << " to " << to;
        }
        EXPECT_EQ(m.w.Menu()->NewPlayerButton()->text(), Word("New Player", to));
        EXPECT_EQ(m.w.QuitItem()->text(), Word("Exit to menu", to));
        EXPECT_EQ(options.findChild<QTabWidget*>(QStringLiteral("TabControl"))->tabText(0), Word("General", to));
        // The confirmations' standard buttons too.
        EXPECT_EQ(YesButtonText(), QString::fromUtf8(kYes[to])) << to;
        from = to;
    }
}

// ---------------------------------------------------------------- Qt and fonts

TEST(Languages, QtsOwnButtonsSpeakTheLanguage) {
    for (int language = 0; language < lang::LanguageCount; ++language) {
        // ApplyQtLanguage is expected to report success for every language, and English is
        // restored afterwards.
        EXPECT_TRUE(lang::ApplyQtLanguage(language)) << language;
        EXPECT_EQ(YesButtonText(), QString::fromUtf8(kYes[language])) << language;
    }
    lang::ApplyQtLanguage(0);
}

namespace {

// The face that draws each run of `text` in `font`, and whether a glyph is missing.
std::vector<std::pair<QString, bool>> Faces(const QFont& font, const QString& text) {
    // One line of layout splits the text into runs, one for each font face that draws part of it.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<std::pair<QString, bool>> faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        bool missing = false;
        // Glyph index 0 is a font's missing-glyph glyph, so any 0 in a run means a character the
        // face cannot draw.
        for (quint32 glyph : run.glyphIndexes()) missing = missing || glyph == 0;
        faces.emplace_back(run.rawFont().familyName(), missing);
    }
    return faces;
}

}  // namespace

// Chinese, Japanese and Korean come from the language's own Noto CJK face,
// Latin letters from the chosen face, in every font role the program uses;
// no glyph is missing in any language.
TEST(Languages, EveryLanguageDrawsInAFaceThatHasItsLetters) {
    // Three named faces and the application's default font, each run through LanguageFont for
    // every language.
    const QStringList roles = {QStringLiteral("Comic Sans MS"), QStringLiteral("DejaVu Serif"),
                               QStringLiteral("Courier New"), QApplication::font().family()};
    for (int language = 0; language < lang::LanguageCount; ++language) {
        // The sample mixes translated words with Latin digits, so both the language's own face and
        // the Latin face are exercised.
        const QString sample = Word("To not take tricks", language) + QStringLiteral(" 12 ") +
                               Word("Options", language) + Word("The completion of game", language);
        for (const QString& role : roles) {
            const QFont font = lang::LanguageFont(QFont(role), language);
            for (const auto& [face, missing] : Faces(font, sample)) {
                EXPECT_FALSE(missing) << role.toStdString() << " in " << language << " via " << face.toStdString();
                // Any run drawn by a Noto Sans CJK face must use the family chosen for this
                // language, not another CJK variant.
                if (face.startsWith(QLatin1String("Noto Sans CJK"))) {
                    EXPECT_EQ(face, lang::CjkFamily(language)) << role.toStdString() << " in " << language;
                }
            }
        }
    }
    // For language 8, plain Latin text in Comic Sans MS must come out as one run in Comic Neue,
    // not in the CJK face.
    const auto latin = Faces(lang::LanguageFont(QFont(QStringLiteral("Comic Sans MS")), 8), QStringLiteral("Abc"));
    ASSERT_EQ(latin.size(), 1u);
    EXPECT_EQ(latin[0].first, QStringLiteral("Comic Neue"));
}
