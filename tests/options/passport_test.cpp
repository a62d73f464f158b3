// The passport: judging nick and city, the refused keys, the lamps, the
// closing rule, and the country tables behind the two lists.

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "engine/cp1251.h"
#include "find_control.h"
#include "lang/catalogue.h"
#include "shell/countries.h"
#include "shell/passport_dialog.h"
#include "table/cards_button.h"

using namespace rovan;
using namespace rovan::shell;
using namespace rovan::shell::test;

namespace {

// One row of the grading table. Name is printed only when the row fails.
struct GradeCase {
    const char* Name;
    const char* Text;  // UTF-8
    int Limit;
    PassportGrade Grade;
};

// Sends a press and a release straight to the edit, so its key filter sees what typing would. The
// character comes from text, not from key, which is why a Cyrillic letter can go with
// Qt::Key_unknown.
void Type(QLineEdit* edit, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &release);
}

}  // namespace

// The table pins the grading rules: fewer than two characters, a blank, a mark outside "!(),-.@_",
// or more characters than Limit give Red. Cyrillic, Yo included, gives Yellow. "Ґрунт" and
// "Zürich" are expected Red. The same judge serves both fields, with Limit 12 for the nick and 15
// for the city.
TEST(Passport, JudgesNickAndCity) {
    const GradeCase cases[] = {
        {"empty is refused", "", 12, PassportGrade::Red},
        {"one character is refused", "a", 12, PassportGrade::Red},
        {"two Latin characters pass", "ab", 12, PassportGrade::Green},
        {"a blank is refused", "Mr X", 12, PassportGrade::Red},
        {"the allowed marks pass", "a!(),-.@_9", 12, PassportGrade::Green},
        {"a mark outside the set is refused", "ab#", 12, PassportGrade::Red},
        {"thirteen characters exceed the nick", "abcdefghijklm", 12, PassportGrade::Red},
        {"twelve characters fit the nick", "abcdefghijkl", 12, PassportGrade::Green},
        {"fifteen characters fit the city", "abcdefghijklmno", 15, PassportGrade::Green},
        {"a Cyrillic city is yellow", "Москва", 15, PassportGrade::Yellow},
        {"Yo counts as Cyrillic", "Ёлки", 15, PassportGrade::Yellow},
        {"letters outside code page 1251 are refused", "Ґрунт", 15, PassportGrade::Red},
        {"accented Latin is refused", "Zürich", 15, PassportGrade::Red},
    };
    // Each row is checked separately, and a failure is labelled with its Name.
    for (const GradeCase& c : cases)
        EXPECT_EQ(JudgePassportText(QString::fromUtf8(c.Text), c.Limit), c.Grade) << c.Name;
}

// Default settings judge Green on both fields, so OK starts enabled.
TEST(Passport, LampsOkAndClosingFollowTheJudgement) {
    Settings s;
    TFormPassport dialog(s);
    QLineEdit* nick = Find<QLineEdit>(dialog, "EditNick");
    QPushButton* ok = Find<QPushButton>(dialog, "ButtonOk");
    dialog.show();
    EXPECT_EQ(dialog.NickLamp(), QStringLiteral("LampG24"));  // "Incognito"
    EXPECT_EQ(dialog.CityLamp(), QStringLiteral("LampG24"));  // "Moscow"
    EXPECT_TRUE(ok->isEnabled());

    // setText alone re-judges the field and updates the lamp and OK, with no key or click.
    nick->setText(QStringLiteral("a"));
    EXPECT_EQ(dialog.NickLamp(), QStringLiteral("LampR24"));
    EXPECT_FALSE(ok->isEnabled());
    // A Red value is not written to the settings, so the previous nick stays.
    EXPECT_EQ(s.PassportNick, "Incognito");  // a red field stores nothing
    dialog.reject();                         // closing is refused while a field is red
    EXPECT_TRUE(dialog.isVisible());
    // Either the red nick holds the focus or no widget has focus at all; the test accepts both.
    EXPECT_TRUE(nick->hasFocus() || !QApplication::focusWidget());

    nick->setText(QStringLiteral("Vasya"));
    Find<QLineEdit>(dialog, "EditCity")->setText(QStringLiteral("Москва"));
    EXPECT_EQ(dialog.CityLamp(), QStringLiteral("LampY24"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(s.PassportNick, "Vasya");
    // The city is stored as code page 1251 bytes, so the expected value is converted the same way.
    EXPECT_EQ(s.PassportCity, Utf8ToCp1251("Москва"));
    ok->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The nick starts as "ab" with the cursor at the end, so each accepted key appends.
TEST(Passport, RefusesKeysOutsideTheSetAndLetsBackspacePass) {
    Settings s;
    s.PassportNick = "ab";
    TFormPassport dialog(s);
    dialog.show();
    QLineEdit* nick = Find<QLineEdit>(dialog, "EditNick");
    nick->setFocus();
    nick->end(false);
    // Space and "#" are stopped by the key filter, not by the lamp, so the text is unchanged.
    Type(nick, Qt::Key_Space, QStringLiteral(" "));
    Type(nick, Qt::Key_NumberSign, QStringLiteral("#"));
    EXPECT_EQ(nick->text(), QStringLiteral("ab"));
    Type(nick, Qt::Key_C, QStringLiteral("c"));
    // The Cyrillic letter is accepted even though its key code is unknown, and the nick turns
    // Yellow.
    Type(nick, Qt::Key_unknown, QStringLiteral("ж"));
    EXPECT_EQ(nick->text(), QStringLiteral("abcж"));
    EXPECT_EQ(dialog.NickLamp(), QStringLiteral("LampY24"));
    // Backspace passes the filter although "\b" is not an allowed mark, and it removes the last
    // letter.
    Type(nick, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(nick->text(), QStringLiteral("abc"));
}

// The default code "1-001" selects continent index 0 and row 1. Europe has 49 rows: numbers 0 to
// 48, with row 0 "Unknown".
TEST(Passport, ContinentAndCountrySetTheCode) {
    Settings s;
    TFormPassport dialog(s);
    QComboBox* continents = Find<QComboBox>(dialog, "ComboContinent");
    QListWidget* countries = Find<QListWidget>(dialog, "ListCountry");
    // "1-001": Europe, Russia.
    EXPECT_EQ(continents->currentIndex(), 0);
    EXPECT_EQ(countries->currentRow(), 1);
    EXPECT_EQ(countries->count(), 49);

    // Changing continent resets the country to row 0, giving "2-000". Asia lists 52 rows, 0 to 51.
    continents->setCurrentIndex(1);  // Asia
    EXPECT_EQ(s.PassportCountry, "2-000");
    EXPECT_EQ(countries->count(), 52);
    // The code is the continent, a dash, then the row as three digits: row 51 gives "2-051".
    countries->setCurrentRow(51);
    EXPECT_EQ(s.PassportCountry, "2-051");
    EXPECT_TRUE(ValidCountry(s.PassportCountry));

    // Each radio click writes the sex straight to the settings, "W" or "M".
    Find<QRadioButton>(dialog, "RadioFemale")->click();
    EXPECT_EQ(s.PassportSex, "W");
    Find<QRadioButton>(dialog, "RadioMale")->click();
    EXPECT_EQ(s.PassportSex, "M");
}

TEST(Passport, CountryTablesHaveTheirCountsAndEveryCodeIsValid) {
    // Highest country number for continents 1 to 6. Each continent also has row 0.
    const int highest[ContinentCount] = {48, 51, 35, 14, 23, 54};
    for (int c = 1; c <= ContinentCount; ++c) {
        EXPECT_EQ(HighestCountry(c), highest[c - 1]) << c;
        EXPECT_EQ(CountryName(CountryOf(c, 0), 0), "Unknown") << c;
        for (int n = 0; n <= HighestCountry(c); ++n) {
            const Country& country = CountryOf(c, n);
            const std::string code = CountryCode(c, n);
            EXPECT_TRUE(ValidCountry(code)) << code;
            int back = 0, number = 0;
            EXPECT_TRUE(SplitCountryCode(code, back, number));
            // Splitting must return the same continent and number; c * 1000 + n compares both at
            // once.
            EXPECT_EQ(back * 1000 + number, c * 1000 + n);
            // A token never contains a blank, as "Bosnia_Herz." shows.
            EXPECT_EQ(std::string(country.Token).find(' '), std::string::npos) << country.Token;
            for (int language = 0; language < lang::LanguageCount; ++language)
                EXPECT_FALSE(CountryName(country, language).empty()) << country.Token << " in " << language;
        }
        // One past the highest number yields an empty code.
        EXPECT_TRUE(CountryCode(c, HighestCountry(c) + 1).empty()) << c;
    }
    const char* europe[] = {"Unknown", "Russia", "Albania", "Andorra", "Austria", "Belarus", "Belgium"};
    for (int n = 0; n < 7; ++n) EXPECT_STREQ(CountryOf(1, n).Token, europe[n]);
    EXPECT_STREQ(CountryOf(1, 6 + 1).Token, "Bosnia_Herz.");
    int c = 0, n = 0;
    // Refused codes: number 52 lies past Asia's highest, 51; "51" has only two digits; continent 7
    // exceeds the six continents.
    EXPECT_FALSE(SplitCountryCode("2-052", c, n));
    EXPECT_FALSE(SplitCountryCode("2-51", c, n));
    EXPECT_FALSE(SplitCountryCode("7-001", c, n));
}

// The names come from ISO 3166-1 and its translations: each language names the
// country its own way, and the places ISO does not list come from the catalogue.
TEST(Passport, CountryNamesInEveryLanguage) {
    // Index 0 of Names is the English name, which also labels failures.
    struct Case {
        int Continent, Number;
        std::array<std::string_view, lang::LanguageCount> Names;
    };
    const Case cases[] = {
        {1,
         17,
         {"Germany", "Германия", "Deutschland", "Allemagne", "Alemania", "德国", "Germania", "Německo", "ドイツ",
          "독일"}},
        {2, 17, {"Japan", "Япония", "Japan", "Japon", "Japón", "日本", "Giappone", "Japonsko", "日本", "일본"}},
        {1, 24, {"Kosovo", "Косово", "Kosovo", "Kosovo", "Kosovo", "科索沃", "Kosovo", "Kosovo", "コソボ", "코소보"}},
        {1,
         0,
         {"Unknown", "Неизвестно", "Unbekannt", "Inconnu", "Desconocido", "未知", "Sconosciuto", "Neznámá", "不明",
          "알 수 없음"}},
    };
    // Every case is checked in every language, from 0 to lang::LanguageCount - 1.
    for (const Case& c : cases)
        for (int language = 0; language < lang::LanguageCount; ++language)
            EXPECT_EQ(CountryName(CountryOf(c.Continent, c.Number), language), c.Names[std::size_t(language)])
                << c.Names[0] << " in " << language;
    // ISO's common name where it has one, not the formal long name.
    EXPECT_EQ(CountryName(CountryOf(2, 38), 0), "South Korea");
}
