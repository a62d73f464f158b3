#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "lang/catalogue.h"
#include "lang/qword.h"
#include "lang/words_table.h"

namespace rovan::lang {
namespace {

class CatalogueTest : public ::testing::Test {
protected:
    void TearDown() override { SetLanguage(0); }
};

TEST_F(CatalogueTest, KnownWordInEnglishAndRussian) {
    EXPECT_EQ(Word("Exit to menu", 0), "Exit to menu");
    EXPECT_EQ(Word("Exit to menu", 1), "Выход в меню");
    SetLanguage(1);
    EXPECT_EQ(CurrentLanguage(), 1);
    EXPECT_EQ(Word("Exit to menu"), "Выход в меню");
    EXPECT_EQ(W("Exit to menu"), QString::fromUtf8("Выход в меню"));
}

TEST_F(CatalogueTest, UnknownKeyFallsBackToTheKey) {
    SetLanguage(1);
    EXPECT_EQ(Word("No such word in the catalogue"), "No such word in the catalogue");
    EXPECT_EQ(Word(""), "");
}

TEST_F(CatalogueTest, BadLanguageFallsBackToEnglish) {
    SetLanguage(42);
    EXPECT_EQ(CurrentLanguage(), 0);
    EXPECT_EQ(Word("Exit to menu", -1), "Exit to menu");
    EXPECT_EQ(LanguageSuffix(10), "Eng");
}

TEST_F(CatalogueTest, Suffixes) {
    EXPECT_EQ(LanguageSuffix(0), "Eng");
    EXPECT_EQ(LanguageSuffix(1), "Rus");
    EXPECT_EQ(LanguageSuffix(7), "Cze");
    EXPECT_EQ(LanguageSuffix(8), "Eng");
    EXPECT_EQ(LanguageSuffix(9), "Eng");
}

// Each language is listed in its own words: the language's name, not its country
// or its people.
TEST_F(CatalogueTest, LanguageNames) {
    const std::string_view names[LanguageCount] = {"English", "Русский",  "Deutsch", "Français", "Español",
                                                   "中文",    "Italiano", "Čeština", "日本語",   "한국어"};
    for (int language = 0; language < LanguageCount; ++language)
        EXPECT_EQ(LanguageName(language), names[language]) << language;
    EXPECT_EQ(LanguageName(LanguageCount), "English");
}

TEST_F(CatalogueTest, ListsAreConsecutive) {
    struct List {
        const char* First;
        std::vector<const char*> Items;
    };
    const List lists[] = {
        {"To not take tricks",
         {"To not take tricks", "To not take boys", "To not take girls", "To not take hearts", "To not take King",
          "To not take two last", "Take tricks"}},
        {" The members of club    Games    Score ",
         {" The members of club    Games    Score ", " The members of club    Games   Rating "}},
        {"To not",
         {"To not", "take", "To Take", "tricks", "tricks", "boys", "girls", "hearts", "King", "two", "last", "all"}},
    };
    for (const List& list : lists) {
        for (std::size_t i = 0; i < list.Items.size(); ++i) {
            EXPECT_EQ(ListWord(list.First, static_cast<int>(i)), list.Items[i]) << list.First << " item " << i;
        }
    }
    SetLanguage(1);
    EXPECT_EQ(ListWord("To not take tricks", 1), Word("To not take boys"));
    EXPECT_EQ(ListWord("To not take tricks", -1), "To not take tricks");
    EXPECT_EQ(ListWord("To not take tricks", 100000), "To not take tricks");
    EXPECT_EQ(ListWord("not a list", 2), "not a list");
}

TEST_F(CatalogueTest, SecondWordWithTheSameEnglishHasItsOwnRussian) {
    // The negative and the positive contract say "tricks" in different cases.
    EXPECT_EQ(Word("tricks", 0), "tricks");
    EXPECT_EQ(Word("tricks#2", 0), "tricks");
    EXPECT_EQ(Word("tricks", 1), "взяток");
    EXPECT_EQ(Word("tricks#2", 1), "взятки");
    // A suffix that is not a number is part of the key.
    EXPECT_EQ(Word("tricks#x", 0), "tricks#x");
}

TEST_F(CatalogueTest, TextsKeepTheirSpacingAndEscapes) {
    EXPECT_EQ(Word(" The members of club    Games   Rating ", 0), " The members of club    Games   Rating ");
    // The club headings stand over fixed-pitch member buttons: every language keeps
    // the English heading's width in characters.
    auto characters = [](std::string_view utf8) {
        int n = 0;
        for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    // Chinese, Japanese and Korean characters take two columns of a fixed-pitch face.
    auto columns = [&](std::string_view utf8) {
        int n = characters(utf8);
        for (std::size_t i = 0; i < utf8.size(); ++i)
            n += static_cast<unsigned char>(utf8[i]) >= 0xE3 && static_cast<unsigned char>(utf8[i]) <= 0xED;
        return n;
    };
    for (const char* heading : {" The members of club    Games    Score ", " The members of club    Games   Rating "}) {
        EXPECT_EQ(characters(Word(heading, 1)), characters(heading)) << heading;
        for (int language = 2; language < LanguageCount; ++language)
            EXPECT_EQ(columns(Word(heading, language)), characters(heading)) << heading << " in " << language;
    }
    // "\n" and "\r" in the table are real line breaks.
    const std::string_view excuse = "Excuse!\n\rThe file of the help is not translated to the English language.";
    EXPECT_EQ(Word(excuse, 0), excuse);
    EXPECT_EQ(Word(excuse, 1).substr(0, std::string_view("Извините!\n\r").size()), "Извините!\n\r");
}

// Every word has all ten entries (the build refuses a table with a gap).
TEST_F(CatalogueTest, EveryLanguageIsComplete) {
    for (int i = 0; i < detail::kWordCount; ++i)
        for (int language = 0; language < LanguageCount; ++language)
            EXPECT_FALSE(detail::kWords[i][language].empty()) << detail::kWords[i][0] << " in " << language;
}

// A translation that merely repeats the English is a word left untranslated,
// except for names and short forms that every language writes alike.
TEST_F(CatalogueTest, TranslationsAreNotEnglishCopies) {
    int copies[LanguageCount] = {};
    for (int i = 0; i < detail::kWordCount; ++i)
        for (int language = 2; language < LanguageCount; ++language)
            copies[language] += detail::kWords[i][language] == detail::kWords[i][0];
    // Latin-script languages share words such as "Radio", "Chat", "OK", "Maya".
    for (int language = 2; language < LanguageCount; ++language) {
        const bool latin = language != 5 && language != 8 && language != 9;
        EXPECT_LE(copies[language], latin ? 30 : 12) << LanguageName(language);
    }
}

// The engine asks for these texts; each must be in the catalogue.
TEST_F(CatalogueTest, EngineTextsAreWords) {
    const char* engineTexts[] = {"To Begin of Round",
                                 "OK",
                                 "Next Round",
                                 "To sum up of game",
                                 "Exit to menu",
                                 "Pass",
                                 "You cann`t to put heart!",
                                 "Put Rovan!",
                                 "Your time is up!",
                                 "You lose!",
                                 "To not take Rovan",
                                 "Take tricks",
                                 "Game",
                                 "Expectation of the server..."};
    for (const char* text : engineTexts) EXPECT_NE(Word(text, 1), text) << text;
}

}  // namespace
}  // namespace rovan::lang
