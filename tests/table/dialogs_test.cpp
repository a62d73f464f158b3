/*
 * Checks the end-of-game window, whose lines and sound follow from place, score, bonus and kind of
 * game. Also checks the speed dialog, whose slider changes the screen's options at once.
 */
#include "table/dialogs.h"

#include <QSignalSpy>
#include <QSlider>
#include <gtest/gtest.h>

#include "table/table_screen.h"

namespace rovan::table {
namespace {

// Place 1 gives the best wording, with a title that differs between local and LAN games. Place 5
// gives the good wording, and places 0 and 12 give the regrets. In the account game, place 12 is
// added to the result line and a bonus of 10 adds a Voks line.
TEST(EndGameWindow, TextsAndSoundByPlace) {
    struct Case {
        const char* Name;
        EndGameInfo Info;
        QStringList Texts;
        const char* Sound;
    };
    const Case cases[] = {
        {"best_local_member",
         {1, 312, 0, LocalGame, 1},
         {"CONGRATULATIONS!!!", "Your result - the best!", "Result: 312", "You become a Master of the Order!"},
         "WFiBest"},
        {"best_on_the_lan",
         {1, 40, 0, LanGame, 1},
         {"CONGRATULATIONS!!!", "Your result - the best!", "Result: 40", "You become a Bachelor of the Order!"},
         "WFiBest"},
        {"top_ten",
         {5, 120, 0, LocalGame, 1},
         {"CONGRATULATIONS!!!", "Good result!", "Result: 120", "You have hitted in top ten players!"},
         "WFiGood"},
        {"no_place",
         {0, -80, 0, LocalGame, 1},
         {"Our regrets...", "Your result keeps to wish best", "Result: -80",
          "You have not hitted in ten best players..."},
         "WFiBads"},
        {"account_place_beyond_ten",
         {12, 300, 0, AccountGame, 3},
         {"Our regrets...", "Your result keeps to wish best", "Result: 300 ; Place: 12",
          "You have not hitted in ten best players..."},
         "WFiBads"},
        {"account_bonus",
         {2, 500, 10, AccountGame, 3},
         {"CONGRATULATIONS!!!", "Good result!", "Result: 500", "You have hitted in top ten players!",
          "You get 10 Voks!!!"},
         "WFiGood"},
    };
    for (const Case& c : cases) {
        QString played;
        // The callback keeps the last sound name the window passes, so the check sees which sound
        // it chose.
        TFormEndGame window(c.Info, [&](const QString& s) { played = s; });
        window.show();
        EXPECT_EQ(window.Texts(), c.Texts) << c.Name;
        EXPECT_EQ(played, QString::fromLatin1(c.Sound)) << c.Name;
    }
}

// No confirming step is needed: once the slider is set to 2, the screen already holds speed 2 and
// OptionsChanged has fired exactly once.
TEST(SpeedDialog, TrackBarSetsTheSpeedAtOnce) {
    TableScreen screen;
    QSignalSpy changed(&screen, &TableScreen::OptionsChanged);
    screen.ShowSpeedDialog();
    auto* dialog = screen.findChild<SpeedDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Speed(), 4);  // the default speed
    dialog->TrackBar()->setValue(2);
    EXPECT_EQ(screen.Options().Speed, 2);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).value<TableOptions>().Speed, 2);
    const int steps[] = {110, 95, 80, 65, 40, 25};
    // Sample step times fall as speed rises, from 110 ms at speed 1 to 25 ms at speed 6.
    for (int speed = 1; speed <= 6; ++speed) EXPECT_EQ(SpeedDialog::SampleStepMs(speed), steps[speed - 1]);
}

}  // namespace
}  // namespace rovan::table
