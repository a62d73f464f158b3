// The options dialog: each control writes its field at once and applies it,
// the size list fits the screen, the back and design rules, missing packs
// fall back with their notice, and every change outlives the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "lang/catalogue.h"
#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "shell_test_support.h"
#include "table/cards_button.h"

using namespace rovan;
using namespace rovan::shell;
using namespace rovan::shell::test;

namespace {

// A dialog over a settings record, with the hooks recorded.
struct DialogFixture {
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
    ~DialogFixture() { lang::SetLanguage(0); }
    bool Applied(OptionsChange change) const {
        return std::find(Changes.begin(), Changes.end(), change) != Changes.end();
    }

    Settings S;
    std::vector<OptionsChange> Changes;
    QStringList Notices;
    std::unique_ptr<TFormOptions> Dialog;
};

}  // namespace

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
    QComboBox* list = f.Dialog->WindowSizeList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Small window"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("Full screen"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("Average window 1"));
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(list->toolTip(), QStringLiteral("990 x 650"));

    list->setCurrentIndex(0);
    EXPECT_EQ(f.S.WindowSize, 1);
    EXPECT_TRUE(f.Applied(OptionsChange::WindowSize));
    EXPECT_EQ(list->toolTip(), QStringLiteral("760 x 500"));
}

TEST(OptionsDialog, ThemedBacksAreDrawnAtRandomOthersByDayOrAlwaysOne) {
    DialogFixture f;
    QListWidget* backs = f.Dialog->BackList();
    f.Dialog->ModificationItem(1)->click();  // "Always one"
    EXPECT_TRUE(f.S.SameDeck);

    backs->setCurrentRow(9);
    EXPECT_EQ(f.S.DeckBack, 9);
    EXPECT_TRUE(f.Notices.isEmpty()) << f.Notices.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(f.Dialog->ModificationItem(2)->isChecked());
    EXPECT_TRUE(f.Dialog->ModificationItem(2)->isEnabled());
    EXPECT_FALSE(f.Dialog->ModificationItem(0)->isEnabled());
    EXPECT_FALSE(f.Dialog->ModificationItem(1)->isEnabled());
    EXPECT_FALSE(f.S.SameDeck);

    backs->setCurrentRow(2);
    EXPECT_EQ(f.S.DeckBack, 2);
    EXPECT_TRUE(f.Dialog->ModificationItem(0)->isChecked());
    EXPECT_TRUE(f.Dialog->ModificationItem(0)->isEnabled());
    EXPECT_TRUE(f.Dialog->ModificationItem(1)->isEnabled());
    EXPECT_FALSE(f.Dialog->ModificationItem(2)->isEnabled());
    EXPECT_TRUE(f.Applied(OptionsChange::Table));
}

TEST(OptionsDialog, AMissingPackGivesItsNoticeAndTheListReturns) {
    DialogFixture f;
    // Face set 12 lives in "VokCards06A.dll", which is not installed.
    f.Dialog->CardSetList()->setCurrentRow(12);
    ASSERT_EQ(f.Notices.size(), 1);
    EXPECT_EQ(f.Notices[0], QStringLiteral("Can`t find the file VokCards06A.dll"));
    EXPECT_EQ(f.S.CardFaceSet, 0);
    EXPECT_EQ(f.Dialog->CardSetList()->currentRow(), 0);

    // Face set 35 is in "VokCards06B.dll", which is.
    f.Dialog->CardSetList()->setCurrentRow(35);
    EXPECT_EQ(f.Notices.size(), 1);
    EXPECT_EQ(f.S.CardFaceSet, 35);

    // Background "Cloth" needs "VokBackG03.dll": back to "Felt" in green.
    f.Dialog->BackgroundList()->setCurrentRow(3);
    ASSERT_EQ(f.Notices.size(), 2);
    EXPECT_EQ(f.Notices[1], QStringLiteral("Can`t find the file VokBackG03.dll"));
    EXPECT_EQ(f.S.Background, 2);
    EXPECT_EQ(f.S.BackgroundColour, 0);
    EXPECT_EQ(f.Dialog->BackgroundList()->currentRow(), 1);
    EXPECT_EQ(f.Dialog->ColourList()->currentRow(), 0);

    // The purple design needs "VokCGraph1.dll": all three lists to their first entry.
    f.Dialog->MenuDesignList()->setCurrentIndex(1);
    ASSERT_EQ(f.Notices.size(), 3);
    EXPECT_EQ(f.Notices[2], QStringLiteral("Can`t find the file VokCGraph1.dll"));
    EXPECT_EQ(f.S.MenuDesign, 0);
    EXPECT_EQ(f.S.WindowDesign, 2);
    EXPECT_FALSE(f.S.PurpleWindows);
    EXPECT_EQ(f.Dialog->MenuDesignList()->currentIndex(), 0);
    EXPECT_EQ(f.Dialog->WindowDesignList()->currentIndex(), 0);
}

TEST(OptionsDialog, GifBoxIsOfferedInTheSmallWindowOnly) {
    Settings s;
    s.WindowSize = 2;
    s.GifSave = true;  // as a file may hold it
    DialogFixture f(s);
    EXPECT_FALSE(f.Dialog->GifSaveBox()->isEnabled());
    EXPECT_TRUE(f.Dialog->GifSaveBox()->isChecked());
    EXPECT_FALSE(f.Dialog->GifDelayBox()->isEnabled());

    f.Dialog->WindowSizeList()->setCurrentIndex(0);  // small: offered again
    EXPECT_TRUE(f.Dialog->GifSaveBox()->isEnabled());
    EXPECT_TRUE(f.Dialog->GifDelayBox()->isEnabled());
    f.Dialog->GifSourceList()->setCurrentIndex(1);
    f.Dialog->GifDelayBox()->setValue(250);
    EXPECT_EQ(f.S.GifSource, 2);
    EXPECT_EQ(f.S.GifDelay, 250);

    // Another size switches the recording off.
    f.Dialog->WindowSizeList()->setCurrentIndex(4);
    EXPECT_EQ(f.S.WindowSize, 5);
    EXPECT_FALSE(f.S.GifSave);
    EXPECT_FALSE(f.Dialog->GifSaveBox()->isChecked());
    EXPECT_FALSE(f.Dialog->GifSaveBox()->isEnabled());
}

TEST(OptionsDialog, OrderedRovanSwitchesTheChoiceGroup) {
    DialogFixture f;
    EXPECT_EQ(f.Dialog->ChoiceGroup()->title(), QStringLiteral("Eralash"));
    f.Dialog->ChoiceItem(0)->click();  // "To play"
    EXPECT_TRUE(f.S.EralashOn);

    f.Dialog->OrderedBox()->click();
    EXPECT_TRUE(f.S.OrderedMode);
    EXPECT_EQ(f.Dialog->ChoiceGroup()->title(), QStringLiteral("Duration"));
    EXPECT_EQ(f.Dialog->ChoiceItem(0)->text(), QStringLiteral("Long"));
    EXPECT_TRUE(f.Dialog->ChoiceItem(1)->isChecked());  // "Short": LongMatch is off
    f.Dialog->ChoiceItem(0)->click();
    EXPECT_TRUE(f.S.LongMatch);
    EXPECT_TRUE(f.S.EralashOn);  // the other form's field is untouched
}

TEST(OptionsDialog, FontsSlotsScaleAndDefault) {
    DialogFixture f;
    ASSERT_GT(f.Dialog->FontNameList()->count(), 0);
    f.Dialog->FontSlotList()->setCurrentRow(3);  // "Special font 2": conew
    f.Dialog->FontScaleBox()->setValue(130);
    EXPECT_EQ(f.S.ConewScale, 130);
    const QString face = f.Dialog->FontNameList()->item(0)->text();
    f.Dialog->FontNameList()->setCurrentRow(0);
    EXPECT_EQ(QString::fromStdString(f.S.ConewFont), face);
    EXPECT_TRUE(f.Applied(OptionsChange::Menu));
    EXPECT_EQ(f.S.DecorScale, 100);  // other slots untouched

    f.Dialog->FontSlotList()->setCurrentRow(0);
    EXPECT_EQ(f.Dialog->FontScaleBox()->value(), 100);
    f.Dialog->FontScaleBox()->setValue(150);
    f.Dialog->FontDefaultButton()->click();
    const Settings defaults;
    EXPECT_EQ(f.S.DecorScale, 100);
    EXPECT_EQ(f.S.ConewScale, 100);
    EXPECT_EQ(f.S.ConewFont, defaults.ConewFont);
    EXPECT_EQ(f.Dialog->FontScaleBox()->value(), 100);
}

TEST(OptionsDialog, LanguageRelabelsTheDialogAtOnce) {
    DialogFixture f;
    EXPECT_EQ(f.Dialog->Tabs()->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(f.Dialog->FlagShown(), QStringLiteral("FlagOEng"));
    f.Dialog->LanguageList()->setCurrentIndex(1);
    EXPECT_EQ(f.S.Language, 1);
    EXPECT_TRUE(f.Applied(OptionsChange::Language));
    EXPECT_EQ(f.Dialog->Tabs()->tabText(0), QStringLiteral("Общие"));
    EXPECT_EQ(f.Dialog->OkButton()->text(), QString::fromUtf8(lang::Word("Ok", 1).data()));
    EXPECT_EQ(f.Dialog->WindowSizeList()->itemText(0), QString::fromUtf8(lang::Word("Small window", 1).data()));
    EXPECT_EQ(f.Dialog->FlagShown(), QStringLiteral("FlagORus"));
    // Japanese and Korean have their own flags.
    f.Dialog->LanguageList()->setCurrentIndex(8);
    EXPECT_EQ(f.Dialog->FlagShown(), QStringLiteral("FlagOJap"));
    EXPECT_EQ(f.Dialog->LanguageList()->itemText(8), QStringLiteral("日本"));
    f.Dialog->LanguageList()->setCurrentIndex(0);
    EXPECT_EQ(f.Dialog->Tabs()->tabText(0), QStringLiteral("General"));
}

TEST(OptionsDialog, SpeedButtonShowsTheSpeedAfterTheDialog) {
    DialogFixture f;
    EXPECT_EQ(f.Dialog->SpeedButton()->text(), QStringLiteral("Speed=4"));
    f.Dialog->SpeedButton()->click();
    EXPECT_EQ(f.S.Speed, 6);
    EXPECT_EQ(f.Dialog->SpeedButton()->text(), QStringLiteral("Speed=6"));
}

TEST(OptionsDialog, EscapeClosesLikeOkAndTheTabIsRemembered) {
    {
        DialogFixture f;
        f.Dialog->show();
        f.Dialog->Tabs()->setCurrentIndex(TFormOptions::FontsTab);
        f.Dialog->SoundBox()->click();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(f.Dialog.get(), &escape);
        EXPECT_FALSE(f.Dialog->isVisible());
        EXPECT_EQ(f.Dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(f.S.SoundOn);
    }
    DialogFixture again;
    EXPECT_EQ(again.Dialog->Tabs()->currentIndex(), TFormOptions::FontsTab);
    again.Dialog->Tabs()->setCurrentIndex(TFormOptions::GeneralTab);
    again.Dialog->accept();
}

// The whole road: the menu's "Options" opens the dialog over the main window,
// every kind of control is changed, the program closes, and the next start
// reads back every change.
TEST(OptionsDialog, EveryChangeIsInTheFileAfterClosingAndInForceAtTheNextStart) {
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
        answers.Then([&](QWidget* modal) {
            auto* d = qobject_cast<TFormOptions*>(modal);
            ASSERT_NE(d, nullptr);
            d->LanguageList()->setCurrentIndex(1);
            EXPECT_EQ(w.Menu()->OptionsButton()->text(), QString::fromUtf8(lang::Word("Options", 1).data()));
            d->WindowSizeList()->setCurrentIndex(1);  // full screen
            d->MultiplayerBox()->click();
            d->SoundBox()->click();
            d->MusicBox()->click();
            d->GifAnimationBox()->click();
            d->FlyCardsBox()->click();
            d->CursorBox()->click();
            d->NewButtonsBox()->click();
            notices.Press(QMessageBox::Ok);
            d->BackList()->setCurrentRow(3);           // "Carpet": not installed, back to 0
            d->ModificationItem(1)->click();           // "Always one"
            d->OrderedBox()->click();
            d->ChoiceItem(0)->click();                 // "Long"
            d->FontSlotList()->setCurrentRow(1);
            d->FontScaleBox()->setValue(120);
            d->FontNameList()->setCurrentRow(0);
            d->RadioItem(1)->click();                  // "From disk"
            d->SaluteButtonsBox()->click();
            d->SaluteCardsBox()->click();
            expected = w.CurrentSettings();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d, &escape);
        });
        w.OptionsCommand();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(notices.AllAnswered());
        ASSERT_EQ(notices.Texts().size(), 1u);
        EXPECT_TRUE(notices.Texts()[0].endsWith(QStringLiteral("VokCards06B.dll")));
        EXPECT_EQ(w.Menu()->View().WindowSize, 2);
        EXPECT_TRUE(w.Menu()->View().NewButtons);
        EXPECT_TRUE(w.Menu()->View().Multiplayer);
        EXPECT_FALSE(w.Table()->Options().SoundOn);
        EXPECT_FALSE(w.Table()->Options().FlyCards);
        w.close();
    }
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
    EXPECT_EQ(expected.SerifScale, 120);
    EXPECT_FALSE(expected.RadioFromServer);
    EXPECT_FALSE(expected.SaluteButtons);
    EXPECT_FALSE(expected.SaluteCards);

    Settings read;
    LoadSettings(folder, read);
    EXPECT_EQ(read, expected);

    TForm1 next(folder);
    next.show();
    next.FirstPaint();
    EXPECT_EQ(next.CurrentSettings(), expected);
    EXPECT_EQ(lang::CurrentLanguage(), 1);
    next.LeaveTitle();
    EXPECT_EQ(next.Menu()->View().WindowSize, 2);
    EXPECT_TRUE(next.Menu()->View().NewButtons);
    next.close();
    lang::SetLanguage(0);
}
