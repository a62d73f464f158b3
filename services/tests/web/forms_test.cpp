// The two body styles and the field checks.

#include "common/forms.h"
#include "common/fields.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rovan::services {
namespace {

TEST(PlainForm, ValuesKeepAmpersandsPlusesAndEqualSigns) {
    // Values are cut only at '&' followed by the next expected key and '='. "a&b" stays whole
    // because the "b" after its '&' is not the next key, "about".
    const auto f = SplitPlainForm("nick=a&b&about=1+1=2 & more&city=x", {"nick", "about", "city"});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->size(), 3u);
    EXPECT_EQ((*f)[0].second, "a&b");
    EXPECT_EQ((*f)[1].second, "1+1=2 & more");
    EXPECT_EQ((*f)[2].second, "x");
}

TEST(PlainForm, EmptyValuesAndTheLastValueToTheEnd) {
    // The last expected key takes everything to the end of the body, so "&d=" belongs to c's
    // value; empty values are allowed.
    const auto f = SplitPlainForm("a=&b=&c=tail&d=", {"a", "b", "c"});
    ASSERT_TRUE(f);
    EXPECT_EQ((*f)[0].second, "");
    EXPECT_EQ((*f)[1].second, "");
    EXPECT_EQ((*f)[2].second, "tail&d=");
}

struct BadPlain {
    const char* Name;
    const char* Body;
};

// Lets gtest print each case by its name in the test output.
void PrintTo(const BadPlain& c, std::ostream* os) { *os << c.Name; }

class PlainFormRefuses : public ::testing::TestWithParam<BadPlain> {};

TEST_P(PlainFormRefuses, BodiesOutOfTheCallsOrder) {
    // The keys must appear as listed, each once, with the first key at the very start of the body.
    EXPECT_FALSE(SplitPlainForm(GetParam().Body, {"nick", "pw", "city"})) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainFormRefuses,
                         ::testing::Values(BadPlain{"keys swapped", "pw=1&nick=2&city=3"},
                                           BadPlain{"key missing", "nick=1&city=3"},
                                           BadPlain{"another first key", "xnick=1&pw=2&city=3"},
                                           BadPlain{"empty body", ""}, BadPlain{"no equal sign", "nick&pw&city"}));

TEST(ListForm, DecodesEscapesAndBlanks) {
    // The list style decodes %xx escapes and turns '+' into a blank, which the plain style does
    // not do.
    const auto f = ParseListForm("nick=a%26b&city=New+York&pw=%41%42");
    ASSERT_TRUE(f);
    EXPECT_EQ(FieldValue(*f, "nick"), QByteArray("a&b"));
    EXPECT_EQ(FieldValue(*f, "city"), QByteArray("New York"));
    EXPECT_EQ(FieldValue(*f, "pw"), QByteArray("AB"));
    // HasKeys needs exactly the given set of keys, in any order; the extra nick key in the body
    // makes the shorter set fail.
    EXPECT_TRUE(HasKeys(*f, {"pw", "city", "nick"}));
    EXPECT_FALSE(HasKeys(*f, {"pw", "city"}));
}

TEST(ListForm, RefusesBrokenEscapesRepeatedKeysAndPairsWithoutValues) {
    // Refused: a bad hex escape, an escape cut short, a repeated key, a pair without '=', and an
    // empty key.
    for (const char* body : {"a=%zz", "a=%4", "a=1&a=2", "a=1&b", "=1"}) EXPECT_FALSE(ParseListForm(body)) << body;
}

struct FieldCase {
    const char* Name;
    FieldKind Kind;
    QByteArray Value;
    bool Valid;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.Name; }

class Fields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Fields, AreCheckedForLengthAndCharacters) {
    EXPECT_EQ(CheckField(GetParam().Value, GetParam().Kind), GetParam().Valid) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fields,
    ::testing::Values(FieldCase{"nick of two", FieldKind::Nick, "ab", true},
                      FieldCase{"nick of one", FieldKind::Nick, "a", false},
                      FieldCase{"nick of thirteen", FieldKind::Nick, "abcdefghijklm", false},
                      FieldCase{"nick with signs", FieldKind::Nick, "a!(),-.@_", true},
                      FieldCase{"nick with a blank", FieldKind::Nick, "a b", false},
                      FieldCase{"nick with a Cyrillic letter", FieldKind::Nick, "ab\xC0", false},
                      FieldCase{"password of three", FieldKind::Password, "abc", false},
                      FieldCase{"city in Cyrillic", FieldKind::City, "\xCC\xEE\xF1\xEA\xE2\xE0", true},
                      FieldCase{"city with the unassigned byte", FieldKind::City, "ab\x98", false},
                      FieldCase{"city with a control byte", FieldKind::City, "ab\x01", false},
                      FieldCase{"e-mail with @ first", FieldKind::Email, "@ab", false},
                      FieldCase{"e-mail with @ last", FieldKind::Email, "ab@", false},
                      FieldCase{"e-mail of three", FieldKind::Email, "a@b", true},
                      FieldCase{"country code", FieldKind::CountryCode, "2-005", true},
                      FieldCase{"country code too short", FieldKind::CountryCode, "2-05", false},
                      FieldCase{"sex W", FieldKind::Sex, "W", true}, FieldCase{"sex X", FieldKind::Sex, "X", false},
                      FieldCase{"profile text with blanks and &", FieldKind::Free, "Tom & Jerry + co", true},
                      FieldCase{"profile text with ~", FieldKind::Free, "a~b", false},
                      FieldCase{"profile text with $", FieldKind::Free, "a$b", false},
                      FieldCase{"profile text with a line break", FieldKind::Free, "a\r\nb", false},
                      FieldCase{"profile text of 51", FieldKind::Free, QByteArray(51, 'a'), false}));

TEST(Numbers, IntegersAndRealsAreStrict) {
    // ParseInt takes only a whole string of digits with an optional sign; an empty string,
    // trailing letters and an 11-digit value are refused.
    EXPECT_EQ(ParseInt("-12"), -12);
    EXPECT_FALSE(ParseInt("12a"));
    EXPECT_FALSE(ParseInt("99999999999"));
    EXPECT_FALSE(ParseInt(""));
    // ParseReal accepts a decimal comma as well as a point, and refuses both nan and 1e300.
    EXPECT_DOUBLE_EQ(*ParseReal("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(*ParseReal("12,5"), 12.5);
    EXPECT_FALSE(ParseReal("1e300"));
    EXPECT_FALSE(ParseReal("nan"));
    // FormatReal drops trailing zeros, prints whole numbers without a decimal point, and prints a
    // value as small as 0.000001 as "0".
    EXPECT_EQ(FormatReal(100.05), "100.05");
    EXPECT_EQ(FormatReal(0.000001), "0");
    EXPECT_EQ(FormatReal(-3), "-3");
}

}  // namespace
}  // namespace rovan::services
