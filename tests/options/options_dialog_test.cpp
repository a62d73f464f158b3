// The options dialog: each control writes its field at once and applies it,
// the size list fits the screen, the back and design rules, missing packs
// fall back with their notice, and every change outlives the program.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "find_control.h"
#include "lang/catalogue.h"
#include "shell/main_window.h"
#include "shell/options/rows.h"
#include "shell/options_dialog.h"
#include "shell_test_support.h"

using namespace rovan;
using namespace rovan::shell;
using namespace rovan::shell::test;

namespace {

// A dialog over a settings record, with the hooks recorded.
struct DialogFixture {
    // The language is set from the record before the dialog is built, so its captions start in
    // that language. Every Apply and Notice is recorded, and ChooseSpeed always answers 6. The
    // packs come from the test folder, where some are present and some are absent.
    explicit DialogFixture(Settings settings = {}, QSize screen = QSize(1920, 1080)) : S(std::move(settings)) {
        lang::SetLanguage(S.Language);
        OptionsHooks hooks;
        hooks.Screen = screen;
        hooks.PackFolders = {QStringLiteral(ROVAN_TEST_PACKS)};
        hooks.Apply = [this](OptionsChange change) { Changes.push_back(change); };
        hooks.Notice = [this](const QString& text) { Notices << text; };
        hooks.ChooseSpeed = [](int) { return 6; };
        Dialog = std::make_unique<TFormOptions>(S, std::move(hooks));
    }
    // The language is global, so it is put back to 0 here for the next test.
    ~DialogFixture() { lang::SetLanguage(0); }
    // Returns true if the change was applied at least once, however often.
    bool Applied(OptionsChange change) const {
        return std::find(Changes.begin(), Changes.end(), change) != Changes.end();
    }
    // The dialog's control named `name`.
    template <class T>
    T* Control(const char* name) const {
        return Find<T>(*Dialog, name);
    }

    // The dialog writes into this record, so tests read S after each control change. S is declared
    // before Dialog, so it is built before the dialog takes it and is destroyed after it.
    Settings S;
    std::vector<OptionsChange> Changes;
    QStringList Notices;
    // The hooks capture this fixture and push into Changes and Notices. Members are destroyed in
    // reverse order, so Dialog goes first, while both lists still exist.
    std::unique_ptr<TFormOptions> Dialog;
};

}  // namespace

// From these cases, size 5 needs a screen of at least 1520 × 1020, size 4 at least 1290 × 870, and
// size 3 at least 990 × 670. Sizes 1 and 2 are offered in every case here.
TEST(OptionsWindowSizes, EntriesTooLargeForTheScreenAreLeftOut) {
    struct Case {
        const char* Name;
        QSize Screen;
        std::vector<int> Sizes;
    } cases[] = {
        {"a large screen offers all five", {1920, 1080}, {1, 2, 3, 4, 5}},
        {"1280 x 800 offers small, full and average 1", {1280, 800}, {1, 2, 3}},
        {"one pixel short of the large window's width", {1519, 1200}, {1, 2, 3, 4}},
        {"one pixel short of the large window's height", {1600, 1019}, {1, 2, 3, 4}},
        {"exactly 1290 x 870 keeps average 2", {1290, 870}, {1, 2, 3, 4}},
        {"below 990 x 670 only small and full", {989, 800}, {1, 2}},
        {"the offscreen default screen", {800, 600}, {1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(OfferedWindowSizes(c.Screen), c.Sizes) << c.Name;
}

TEST(OptionsDialog, A1280x800ScreenListsThreeWindowSizes) {
    Settings s;
    s.WindowSize = 3;
    DialogFixture f(s, QSize(1280, 800));
    QComboBox* list = f.Control<QComboBox>("ComboBoxWSize");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Small window"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("Full screen"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("Average window 1"));
    // WindowSize 3 sits at list position 2. The record value is position + 1 while the list starts
    // at size 1.
    EXPECT_EQ(list->currentIndex(), 2);
    // The tooltip gives the chosen window's size in pixels: average window 1 is 990 × 650.
    EXPECT_EQ(list->toolTip(), QStringLiteral("990 x 650"));

    list->setCurrentIndex(0);
    // Choosing position 0 writes size 1 at once and applies it, and the tooltip follows with the
    // small window's 760 × 500.
    EXPECT_EQ(f.S.WindowSize, 1);
    EXPECT_TRUE(f.Applied(OptionsChange::WindowSize));
    EXPECT_EQ(list->toolTip(), QStringLiteral("760 x 500"));
}

TEST(OptionsDialog, ThemedBacksAreDrawnAtRandomOthersByDayOrAlwaysOne) {
    DialogFixture f;
    QListWidget* backs = f.Control<QListWidget>("ListBack");
    QRadioButton* changeDecks = f.Control<QRadioButton>("RadioChangeDecks");
    QRadioButton* alwaysOne = f.Control<QRadioButton>("RadioAlwaysOne");
    QRadioButton* randomBack = f.Control<QRadioButton>("RadioRandom");
    // Always-one is chosen first, so the check below shows that a themed back clears it.
    alwaysOne->click();
    EXPECT_TRUE(f.S.SameDeck);

    // Back 9 is drawn at random: the random choice is checked and enabled, the other two are
    // disabled, and SameDeck turns false.
    backs->setCurrentRow(9);
    EXPECT_EQ(f.S.DeckBack, 9);
    EXPECT_TRUE(f.Notices.isEmpty()) << f.Notices.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(randomBack->isChecked());
    EXPECT_TRUE(randomBack->isEnabled());
    EXPECT_FALSE(changeDecks->isEnabled());
    EXPECT_FALSE(alwaysOne->isEnabled());
    EXPECT_FALSE(f.S.SameDeck);

    // Back 2 returns to the by-day change. Both other choices are enabled again, random is
    // disabled, and the table is applied.
    backs->setCurrentRow(2);
    EXPECT_EQ(f.S.DeckBack, 2);
    EXPECT_TRUE(changeDecks->isChecked());
    EXPECT_TRUE(changeDecks->isEnabled());
    EXPECT_TRUE(alwaysOne->isEnabled());
    EXPECT_FALSE(randomBack->isEnabled());
    EXPECT_TRUE(f.Applied(OptionsChange::Table));
}

TEST(OptionsDialog, AMissingPackGivesItsNoticeAndTheListReturns) {
    DialogFixture f;
    QListWidget* sets = f.Control<QListWidget>("ListCardSet");
    QListWidget* backgrounds = f.Control<QListWidget>("ListBackground");
    QComboBox* menuDesign = f.Control<QComboBox>("ComboMenuDesign");
    // Face set 12 lives in "VokCards06A.dll", which is not installed.
    sets->setCurrentRow(12);
    ASSERT_EQ(f.Notices.size(), 1);
    EXPECT_EQ(f.Notices[0], QStringLiteral("Can`t find the file VokCards06A.dll"));
    EXPECT_EQ(f.S.CardFaceSet, 0);
    EXPECT_EQ(sets->currentRow(), 0);

    // Face set 35 is in "VokCards06B.dll", which is.
    sets->setCurrentRow(35);
    EXPECT_EQ(f.Notices.size(), 1);
    EXPECT_EQ(f.S.CardFaceSet, 35);

    // Background "Cloth" needs "VokBackG03.dll": back to "Felt" in green.
    backgrounds->setCurrentRow(3);
    ASSERT_EQ(f.Notices.size(), 2);
    EXPECT_EQ(f.Notices[1], QStringLiteral("Can`t find the file VokBackG03.dll"));
    EXPECT_EQ(f.S.Background, 2);
    EXPECT_EQ(f.S.BackgroundColour, 0);
    EXPECT_EQ(backgrounds->currentRow(), 1);
    EXPECT_EQ(f.Control<QListWidget>("ListColour")->currentRow(), 0);

    // The purple design needs "VokCGraph1.dll": all three lists to their first entry.
    menuDesign->setCurrentIndex(1);
    ASSERT_EQ(f.Notices.size(), 3);
    EXPECT_EQ(f.Notices[2], QStringLiteral("Can`t find the file VokCGraph1.dll"));
    EXPECT_EQ(f.S.MenuDesign, 0);
    EXPECT_EQ(f.S.WindowDesign, 2);
    EXPECT_FALSE(f.S.PurpleWindows);
    EXPECT_EQ(menuDesign->currentIndex(), 0);
    EXPECT_EQ(f.Control<QComboBox>("ComboWindowDesign")->currentIndex(), 0);
}

// The table loads the pictures at its own size: where it falls back although
// the small previews loaded, every list and the record follow the table.
TEST(OptionsDialog, ATableThatFallsBackTakesTheListsWithIt) {
    Settings s;
    OptionsHooks hooks;
    hooks.Screen = QSize(1920, 1080);
    hooks.PackFolders = {QStringLiteral(ROVAN_TEST_PACKS)};
    hooks.Notice = [](const QString&) {};
    // As the main window does with the table's fallback: the record changes.
    hooks.Apply = [&s](OptionsChange change) {
        // Only Table changes reset the record here, as the table's fallback would.
        if (change != OptionsChange::Table) return;
        s.CardFaceSet = 0;
        s.DeckBack = 0;
    };
    TFormOptions dialog(s, std::move(hooks));
    QListWidget* sets = Find<QListWidget>(dialog, "ListCardSet");
    QListWidget* backs = Find<QListWidget>(dialog, "ListBack");
    sets->setCurrentRow(35);  // its pack is there: the preview loads it, the table does not
    // After the Apply hook clears the record, the dialog rereads it, so the list follows to row 0
    // rather than keeping 35.
    EXPECT_EQ(s.CardFaceSet, 0);
    EXPECT_EQ(sets->currentRow(), 0);
    // The back list follows the same way: row 3 is chosen, and the hook's reset brings it back to
    // row 0.
    backs->setCurrentRow(3);
    EXPECT_EQ(s.DeckBack, 0);
    EXPECT_EQ(backs->currentRow(), 0);
}

// The program has neither music nor radio: their controls are not shown.
TEST(OptionsDialog, MusicAndRadioControlsAreHidden) {
    DialogFixture f;
    EXPECT_TRUE(f.Control<QCheckBox>("CheckMusic")->isHidden());
    EXPECT_TRUE(f.Control<QGroupBox>("GroupRadio")->isHidden());
    // A control that is present in the program stays visible, so hiding is limited to music and
    // radio.
    EXPECT_FALSE(f.Control<QCheckBox>("CheckMarkPlayable")->isHidden());
}

// In full screen (size 2) the GIF box is disabled but keeps the checked state the record brought
// in. The delay spin is disabled with it.
TEST(OptionsDialog, GifBoxIsOfferedInTheSmallWindowOnly) {
    Settings s;
    s.WindowSize = 2;
    s.GifSave = true;  // as a file may hold it
    DialogFixture f(s);
    QCheckBox* gifSave = f.Control<QCheckBox>("CheckGifSave");
    QSpinBox* delay = f.Control<QSpinBox>("SpinGifDelay");
    QComboBox* sizes = f.Control<QComboBox>("ComboBoxWSize");
    EXPECT_FALSE(gifSave->isEnabled());
    EXPECT_TRUE(gifSave->isChecked());
    EXPECT_FALSE(delay->isEnabled());

    // Position 0 is size 1, the small window, and both controls are enabled again.
    sizes->setCurrentIndex(0);  // small: offered again
    EXPECT_TRUE(gifSave->isEnabled());
    EXPECT_TRUE(delay->isEnabled());
    f.Control<QComboBox>("ComboGifSource")->setCurrentIndex(1);
    delay->setValue(250);
    // The source is written as position + 1, so position 1 gives GifSource 2.
    EXPECT_EQ(f.S.GifSource, 2);
    EXPECT_EQ(f.S.GifDelay, 250);

    // Another size switches the recording off.
    sizes->setCurrentIndex(4);
    EXPECT_EQ(f.S.WindowSize, 5);
    EXPECT_FALSE(f.S.GifSave);
    EXPECT_FALSE(gifSave->isChecked());
    EXPECT_FALSE(gifSave->isEnabled());
}

// One group serves two fields. Without ordered mode, it is "Eralash" and RadioChoiceOn writes
// EralashOn. In ordered mode, it is "Duration" and the same button writes LongMatch.
TEST(OptionsDialog, OrderedRovanSwitchesTheChoiceGroup) {
    DialogFixture f;
    QGroupBox* choice = f.Control<QGroupBox>("GroupChoice");
    QRadioButton* first = f.Control<QRadioButton>("RadioChoiceOn");
    EXPECT_EQ(choice->title(), QStringLiteral("Eralash"));
    first->click();  // "To play"
    EXPECT_TRUE(f.S.EralashOn);

    f.Control<QCheckBox>("CheckOrdered")->click();
    EXPECT_TRUE(f.S.OrderedMode);
    // The group shows LongMatch's state as soon as the mode changes, so "Short" is checked while
    // LongMatch is off.
    EXPECT_EQ(choice->title(), QStringLiteral("Duration"));
    EXPECT_EQ(first->text(), QStringLiteral("Long"));
    EXPECT_TRUE(f.Control<QRadioButton>("RadioChoiceOff")->isChecked());  // "Short": LongMatch is off
    first->click();
    EXPECT_TRUE(f.S.LongMatch);
    EXPECT_TRUE(f.S.EralashOn);  // the other form's field is untouched
}

TEST(OptionsDialog, FontsSlotsScaleAndDefault) {
    DialogFixture f;
    QListWidget* fontSlots = f.Control<QListWidget>("ListFontSlot");
    QListWidget* faces = f.Control<QListWidget>("ListFontName");
    QSpinBox* scale = f.Control<QSpinBox>("SpinScale");
    ASSERT_GT(faces->count(), 0);
    // Row 3 is the Conew slot. The scale and face chosen next are written only to that slot's
    // fields.
    fontSlots->setCurrentRow(3);  // "Special font 2": conew
    scale->setValue(130);
    EXPECT_EQ(f.S.ConewScale, 130);
    const QString face = faces->item(0)->text();
    faces->setCurrentRow(0);
    EXPECT_EQ(QString::fromStdString(f.S.ConewFont), face);
    // A new face redraws the menu.
    EXPECT_TRUE(f.Applied(OptionsChange::Menu));
    EXPECT_EQ(f.S.DecorScale, 100);  // other fontSlots untouched

    fontSlots->setCurrentRow(0);
    // Switching to row 0 shows that slot's own scale, 100, not the 130 set for row 3.
    EXPECT_EQ(scale->value(), 100);
    scale->setValue(150);
    // Default puts every slot's scale and font back to the values of a default-built Settings.
    // That undoes row 0's 150 and row 3's changes, and the spin shows 100 again.
    f.Control<QPushButton>("ButtonDefault")->click();
    const Settings defaults;
    EXPECT_EQ(f.S.DecorScale, 100);
    EXPECT_EQ(f.S.ConewScale, 100);
    EXPECT_EQ(f.S.ConewFont, defaults.ConewFont);
    EXPECT_EQ(scale->value(), 100);
}

TEST(OptionsDialog, LanguageRelabelsTheDialogAtOnce) {
    DialogFixture f;
    QTabWidget* tabs = f.Control<QTabWidget>("TabControl");
    QComboBox* languages = f.Control<QComboBox>("ComboBoxLanguage");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(f.Dialog->FlagShown(), QStringLiteral("FlagOEng"));
    // Choosing language 1 writes the record, applies it, and relabels the open dialog without
    // reopening it. The tab, the OK button and list entries read the lang::Word texts for language
    // 1, and the flag follows.
    languages->setCurrentIndex(1);
    EXPECT_EQ(f.S.Language, 1);
    EXPECT_TRUE(f.Applied(OptionsChange::Language));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Общие"));
    EXPECT_EQ(f.Control<QPushButton>("ButtonOk")->text(), QString::fromUtf8(lang::Word("Ok", 1).data()));
    EXPECT_EQ(f.Control<QComboBox>("ComboBoxWSize")->itemText(0),
              QString::fromUtf8(lang::Word("Small window", 1).data()));
    EXPECT_EQ(f.Dialog->FlagShown(), QStringLiteral("FlagORus"));
    // Japanese and Korean have their own flags.
    languages->setCurrentIndex(8);
    EXPECT_EQ(f.Dialog->FlagShown(), QStringLiteral("FlagOJap"));
    EXPECT_EQ(languages->itemText(8), QStringLiteral("日本語"));
    // Going back to position 0 relabels the dialog in English again.
    languages->setCurrentIndex(0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
}

TEST(OptionsDialog, SpeedButtonShowsTheSpeedAfterTheDialog) {
    DialogFixture f;
    QPushButton* speed = f.Control<QPushButton>("ButtonSpeed");
    // The button starts at the default speed of 4.
    EXPECT_EQ(speed->text(), QStringLiteral("Speed=4"));
    // The click opens the speed chooser, whose hook answers 6. The dialog writes 6 to the record
    // and shows it on the button.
    speed->click();
    EXPECT_EQ(f.S.Speed, 6);
    EXPECT_EQ(speed->text(), QStringLiteral("Speed=6"));
}

TEST(OptionsDialog, EscapeClosesLikeOkAndTheTabIsRemembered) {
    {
        DialogFixture f;
        f.Dialog->show();
        f.Control<QTabWidget>("TabControl")->setCurrentIndex(TFormOptions::FontsTab);
        f.Control<QCheckBox>("CheckSound")->click();
        // Escape accepts the dialog rather than rejecting it, so the Sound click made before it
        // stays in the record.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(f.Dialog.get(), &escape);
        EXPECT_FALSE(f.Dialog->isVisible());
        EXPECT_EQ(f.Dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(f.S.SoundOn);
    }
    // This fixture has a fresh record, yet it opens on the Fonts tab, so the open tab is kept
    // outside the settings record.
    DialogFixture again;
    EXPECT_EQ(again.Control<QTabWidget>("TabControl")->currentIndex(), TFormOptions::FontsTab);
    // Leaves the General tab open and accepts, so later dialogs start on General.
    again.Control<QTabWidget>("TabControl")->setCurrentIndex(TFormOptions::GeneralTab);
    again.Dialog->accept();
}

// Every row of the options table reaches its control: changing the control
// writes the row's field and nothing else, and applies what the row says.
TEST(OptionsDialog, EveryRowWritesItsFieldAndAppliesItsEffects) {
    using namespace rovan::shell::options;
    // Each effect bit of a row is paired with the change it must cause.
    const std::pair<unsigned, OptionsChange> effects[] = {
        {MenuRedrawn, OptionsChange::Menu}, {ClubReloaded, OptionsChange::Club}, {TableOptions, OptionsChange::Table}};
    for (const OptionRow& row : OptionRows) {
        SCOPED_TRACE(row.Control);
        // Each row gets a fresh fixture, so no earlier row's change shows in its checks.
        DialogFixture f;
        Settings expected = f.S;
        const int before = row.Setting.Get(f.S);
        switch (row.Kind) {
            case Shows::Check:
                // A radio button is cleared by checking its partner.
                if (row.Other && before != 0) f.Control<QAbstractButton>(row.Other)->click();
                else f.Control<QAbstractButton>(row.Control)->click();
                // A check row stores 1 or 0, so the expected value is the other of the two.
                row.Setting.Set(expected, before == 0 ? 1 : 0);
                break;
            case Shows::List: {
                auto* list = f.Control<QComboBox>(row.Control);
                // The next list position wraps to 0 at the end, so the value changes whenever the
                // list has more than one entry. The record stores position + row.Low.
                const int position = (list->currentIndex() + 1) % list->count();
                list->setCurrentIndex(position);
                row.Setting.Set(expected, position + row.Low);
                break;
            }
            case Shows::Number: {
                auto* number = f.Control<QSpinBox>(row.Control);
                // High is chosen unless the spin already shows it, in which case Low is chosen.
                // That keeps the new value different from the old one as long as Low and High
                // differ.
                const int value = number->value() == row.High ? row.Low : row.High;
                number->setValue(value);
                row.Setting.Set(expected, value);
                break;
            }
        }
        EXPECT_NE(row.Setting.Get(f.S), before);
        // The whole record must equal the one with only this row's field changed, so writing any
        // other field fails here.
        EXPECT_EQ(f.S, expected);
        std::size_t applied = 0;
        for (const auto& [effect, change] : effects) {
            const bool wanted = (row.Effects & effect) != 0;
            EXPECT_EQ(f.Applied(change), wanted) << static_cast<int>(change);
            applied += wanted ? 1 : 0;
        }
        // The number of recorded changes must equal the number of wanted effects. No effect may be
        // applied twice, and none may be applied beyond the row's.
        EXPECT_EQ(f.Changes.size(), applied);
    }
}

// Every control and caption has a name of its own: the row table, the
// captions and the tests find them by it, and a second control of the same
// name would hide the first.
TEST(OptionsDialog, EveryControlHasANameOfItsOwn) {
    DialogFixture f;
    // A combo box owns child widgets of its own that carry no names. These are skipped by walking
    // up the parents as far as the dialog.
    auto insideComboBox = [&](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != f.Dialog.get(); p = p->parentWidget())
            if (qobject_cast<const QComboBox*>(p)) return true;
        return false;
    };
    QStringList names;
    for (const QWidget* w : f.Dialog->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
                             qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QSpinBox*>(w) ||
                             qobject_cast<const QGroupBox*>(w) || qobject_cast<const QLabel*>(w) ||
                             qobject_cast<const QTabWidget*>(w);
        if (!control || insideComboBox(w)) continue;
        EXPECT_FALSE(w->objectName().isEmpty())
            << w->metaObject()->className() << " in " << w->parentWidget()->objectName().toStdString();
        if (!w->objectName().isEmpty()) names << w->objectName();
    }
    // More than 60 names guards against a walk that found almost nothing.
    EXPECT_GT(names.size(), 60);
    QStringList unique = names;
    unique.removeDuplicates();
    // On a duplicate, every name found is listed in the failure message.
    EXPECT_EQ(unique.size(), names.size()) << names.join(QLatin1Char(' ')).toStdString();
}

// The whole road: the menu's "Options" opens the dialog over the main window,
// every kind of control is changed, the program closes, and the next start
// reads back every change.
TEST(OptionsDialog, EveryChangeIsInTheFileAfterClosingAndInForceAtTheNextStart) {
    // Settings are written to and read back from this data folder.
    TempDataHome home;
    const auto folder = home.DataFolder();
    Settings expected;
    {
        TForm1 w(folder);
        w.show();
        w.FirstPaint();
        w.LeaveTitle();
        ASSERT_TRUE(w.MenuShown());
        ModalAnswers answers;
        // The notice of the missing back pack opens inside the first answer:
        // a second answerer (with its own timer) takes it.
        ModalAnswers notices;
        // The answerer runs when the options dialog opens modally inside OptionsCommand. Every
        // change is made while it is open, and OptionsCommand returns only after Escape closes it.
        answers.Then([&](QWidget* modal) {
            auto* d = qobject_cast<TFormOptions*>(modal);
            ASSERT_NE(d, nullptr);
            Find<QComboBox>(*d, "ComboBoxLanguage")->setCurrentIndex(1);
            // The language change relabels the main window's menu at once, not only the dialog.
            EXPECT_EQ(w.Menu()->OptionsButton()->text(), QString::fromUtf8(lang::Word("Options", 1).data()));
            Find<QComboBox>(*d, "ComboBoxWSize")->setCurrentIndex(1);  // full screen
            Find<QCheckBox>(*d, "CheckMultiplayer")->click();
            Find<QCheckBox>(*d, "CheckSound")->click();
            Find<QCheckBox>(*d, "CheckMusic")->click();
            Find<QCheckBox>(*d, "CheckGifAnimation")->click();
            Find<QCheckBox>(*d, "CheckFly")->click();
            Find<QCheckBox>(*d, "CheckCursor")->click();
            Find<QCheckBox>(*d, "CheckNewButtons")->click();
            // The second answerer is armed before the back change that raises the notice, because
            // that notice blocks inside setCurrentRow.
            notices.Press(QMessageBox::Ok);
            Find<QListWidget>(*d, "ListBack")->setCurrentRow(3);  // "Carpet": not installed, back to 0
            Find<QRadioButton>(*d, "RadioAlwaysOne")->click();    // "Always one"
            Find<QCheckBox>(*d, "CheckOrdered")->click();
            Find<QRadioButton>(*d, "RadioChoiceOn")->click();  // "Long"
            EXPECT_EQ(Find<QComboBox>(*d, "ComboLevel")->itemText(1),
                      QString::fromUtf8(lang::Word("Expert", 1).data()));
            Find<QComboBox>(*d, "ComboLevel")->setCurrentIndex(1);  // "Expert"
            Find<QListWidget>(*d, "ListFontSlot")->setCurrentRow(1);
            Find<QSpinBox>(*d, "SpinScale")->setValue(120);
            Find<QListWidget>(*d, "ListFontName")->setCurrentRow(0);
            Find<QRadioButton>(*d, "RadioDisk")->click();  // "From disk"
            Find<QCheckBox>(*d, "CheckSaluteButtons")->click();
            Find<QCheckBox>(*d, "CheckSaluteCards")->click();
            // The main window's settings are captured while the dialog is still open. Every change
            // has reached the window by then, and these are the settings the file must hold.
            expected = w.CurrentSettings();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d, &escape);
        });
        w.OptionsCommand();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(notices.AllAnswered());
        ASSERT_EQ(notices.Texts().size(), 1u);
        // The one notice names the missing pack, VokCards06B.dll.
        EXPECT_TRUE(notices.Texts()[0].endsWith(QStringLiteral("VokCards06B.dll")));
        // The menu and table already show the changes before the window closes.
        EXPECT_EQ(w.Menu()->View().WindowSize, 2);
        EXPECT_TRUE(w.Menu()->View().NewButtons);
        EXPECT_TRUE(w.Menu()->View().Multiplayer);
        EXPECT_FALSE(w.Table()->Options().SoundOn);
        EXPECT_FALSE(w.Table()->Options().FlyCards);
        w.close();
    }
    // Full screen was chosen at position 1 and is stored as size 2. Every clicked box has flipped
    // from its default.
    EXPECT_EQ(expected.Language, 1);
    EXPECT_EQ(expected.WindowSize, 2);
    EXPECT_TRUE(expected.Multiplayer);
    EXPECT_FALSE(expected.SoundOn);
    EXPECT_FALSE(expected.MusicOn);
    EXPECT_FALSE(expected.GifAnimation);
    EXPECT_FALSE(expected.FlyCards);
    EXPECT_FALSE(expected.OwnCursor);
    EXPECT_TRUE(expected.NewButtons);
    EXPECT_EQ(expected.DeckBack, 0);
    EXPECT_TRUE(expected.SameDeck);
    EXPECT_TRUE(expected.OrderedMode);
    EXPECT_TRUE(expected.LongMatch);
    EXPECT_EQ(expected.ComputerLevel, 1);
    EXPECT_EQ(expected.SerifScale, 120);
    EXPECT_FALSE(expected.RadioFromServer);
    EXPECT_FALSE(expected.SaluteButtons);
    EXPECT_FALSE(expected.SaluteCards);

    // The file written on close is read back and must match the captured settings field by field.
    Settings read;
    LoadSettings(folder, read);
    EXPECT_EQ(read, expected);

    // A new main window on the same folder starts with the same settings and in language 1.
    TForm1 next(folder);
    next.show();
    next.FirstPaint();
    EXPECT_EQ(next.CurrentSettings(), expected);
    EXPECT_EQ(lang::CurrentLanguage(), 1);
    next.LeaveTitle();
    EXPECT_EQ(next.Menu()->View().WindowSize, 2);
    EXPECT_TRUE(next.Menu()->View().NewButtons);
    next.close();
    // The language is global, so it is put back to 0 for later tests.
    lang::SetLanguage(0);
}
