// The reply parsers and the request bodies against the framing's edge cases
// and against replies a broken or hostile service might send.

#include "web/reply.h"

#include <gtest/gtest.h>

namespace rovan::web {
namespace {

using Fields = std::vector<std::string>;

// One row of the marker table: the reply scanned, the marker sought and whether HasMarker should
// report it; Name also becomes the gtest parameter name.
struct MarkerCase {
    const char* Name;
    std::string Reply;
    const char* Marker;
    bool Found;
};

// gtest finds this overload by argument-dependent lookup, so a failure prints the case name
// instead of a byte dump of the struct.
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.Name; }

class Markers : public ::testing::TestWithParam<MarkerCase> {};

// Per the rows, a marker counts only in the text before the first "$", where the records begin:
// "ok$12 3" finds "ok", but "$Brokopondo 4-011 M" and "$a b$Unknown" do not, though their letters
// hold the marker. Matching is case sensitive, and a reply shorter than the marker ("n") gives
// false.
TEST_P(Markers, AreReadOnlyOutsideTheRecords) {
    const MarkerCase& c = GetParam();
    EXPECT_EQ(HasMarker(c.Reply, c.Marker), c.Found) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Markers,
    ::testing::Values(MarkerCase{"bare", "no", "no", true},
                      MarkerCase{"in a sentence", "login: no such nick", "no", true},
                      MarkerCase{"before the record", "ok$12 3", "ok", true},
                      MarkerCase{"country Unknown is data", "$Toronto Unknown 3-000 M a@b.c", "no", false},
                      MarkerCase{"city holding ok is data", "$Brokopondo 4-011 M", "ok", false},
                      MarkerCase{"a later record is data too", "$a b$Unknown", "no", false},
                      MarkerCase{"upper case is not a marker", "NO OK", "no", false},
                      MarkerCase{"empty reply", "", "ok", false}, MarkerCase{"one letter", "n", "no", false}),
    [](const auto& tp) {
        // gtest accepts only letters, digits and underscores in parameter names, so "in a
        // sentence" becomes "in_a_sentence"; the cast to unsigned char keeps isalnum defined for
        // bytes above 127.
        std::string name = tp.param.Name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// RegisterResult gives 0 for "ok" alone, 1 for "is" and 2 when neither marker stands outside a
// record, which includes an empty reply and an HTML error page.
TEST(Register, LaterMarkerWinsAndFieldsDoNotCount) {
    EXPECT_EQ(RegisterResult("ok"), 0);
    EXPECT_EQ(RegisterResult("is"), 1);
    EXPECT_EQ(RegisterResult("ok is"), 1);  // both: the one searched last ("is") wins
    EXPECT_EQ(RegisterResult(""), 2);
    EXPECT_EQ(RegisterResult("<html>500</html>"), 2);
    EXPECT_EQ(RegisterResult("$Paris is"), 2);  // inside a record: data
}

// The record starts after the first "$" and ends at the next "$" or at the reply's end. It is then
// split at every single blank, so "$" alone gives one empty field and a reply without "$" gives
// nullopt.
TEST(SingleRecord, TakesTheTextBetweenTwoDollarsInOrder) {
    EXPECT_EQ(SingleRecord("x$12 3 4$tail"), (Fields{"12", "3", "4"}));
    EXPECT_EQ(SingleRecord("$12 3 4"), (Fields{"12", "3", "4"}));  // ends at the reply's end
    EXPECT_EQ(SingleRecord("$"), (Fields{""}));
    EXPECT_EQ(SingleRecord("no record"), std::nullopt);
    EXPECT_EQ(SingleRecord("$a  b"), (Fields{"a", "", "b"}));  // single blanks separate
}

// Each record runs from a "$" to its "*" (or to the reply's end), and text between records is
// skipped.
TEST(ListRecords, ReadsEachRecordUpToItsStarAndStopsAtTheLimit) {
    EXPECT_EQ(ListRecords("$a b*$c d*", 10), (std::vector<Fields>{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(ListRecords("junk$a b*junk$c d", 10), (std::vector<Fields>{{"a", "b"}, {"c", "d"}}));
    // Builds 25 records "$0 x*" … "$24 x*"; with a limit of 10 the tenth record's first field is
    // "9", so the limit keeps the earliest records.
    std::string many;
    for (int i = 0; i < 25; ++i) many += "$" + std::to_string(i) + " x*";
    const auto records = ListRecords(many, 10);
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records[9][0], "9");
    EXPECT_TRUE(ListRecords("", 10).empty());
    // Stars with no "$" start no record, so nothing comes back.
    EXPECT_TRUE(ListRecords("*****", 10).empty());
    EXPECT_EQ(ListRecords("$a*", 10).size(), 1u);
    EXPECT_EQ(ListRecords("$", 10).size(), 1u);  // truncated right after the "$": one empty record
}

TEST(ProfileRecord, SplitsAtTildesSoFieldsMayHoldBlanks) {
    EXPECT_EQ(ProfileRecord("$Ann Marie~Smith~I play cards$"), (Fields{"Ann Marie", "Smith", "I play cards"}));
    EXPECT_EQ(ProfileRecord("$~~"), (Fields{"", "", ""}));
    EXPECT_EQ(ProfileRecord("no"), std::nullopt);
}

// One Counter row: the reply and the expected number, where nullopt means no number could be read.
struct CounterCase {
    const char* Name;
    std::string Reply;
    std::optional<int> Value;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.Name; }

class Counters : public ::testing::TestWithParam<CounterCase> {};

// Counter reads the digits that directly follow the last "$" and stops at the first non-digit. So
// "count$1234abc" gives 1234 and "$5$77" gives 77. No digit there, a leading minus, or a value
// beyond int range gives nullopt rather than a wrapped number.
TEST_P(Counters, TakeTheDigitsAfterTheLastDollar) {
    EXPECT_EQ(Counter(GetParam().Reply), GetParam().Value) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Counters,
                         ::testing::Values(CounterCase{"digits then letters", "count$1234abc", 1234},
                                           CounterCase{"letters only", "count$abc", std::nullopt},
                                           CounterCase{"the last dollar counts", "$5$77", 77},
                                           CounterCase{"zero", "$0", 0}, CounterCase{"no dollar", "1234", std::nullopt},
                                           CounterCase{"empty", "", std::nullopt},
                                           CounterCase{"dollar at the end", "12$", std::nullopt},
                                           CounterCase{"minus is no digit", "$-1", std::nullopt},
                                           CounterCase{"too large for an int", "$99999999999999999999", std::nullopt}),
                         [](const auto& tp) {
                             // Same renaming as the marker suite: anything but a letter or digit
                             // becomes "_".
                             std::string name = tp.param.Name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// "ok" must start one character after the last "$": "$ ok#" passes and "$ok#" does not. Only the
// last "$" counts, so "$ ok$ no" fails although its first segment holds "ok".
TEST(StatusOk, NeedsOkAtTheSecondAndThirdCharacterAfterTheLastDollar) {
    EXPECT_TRUE(StatusOk("$ ok#"));
    EXPECT_TRUE(StatusOk("x$no$ ok"));
    EXPECT_FALSE(StatusOk("$ok#"));  // "ok" at the first character
    EXPECT_FALSE(StatusOk(" ok"));   // no "$"
    EXPECT_FALSE(StatusOk("$ ok$ no"));
    EXPECT_FALSE(StatusOk("$ o#k"));
    EXPECT_FALSE(StatusOk("$"));
}

// Point and comma both act as the decimal separator and surrounding blanks are ignored. The number
// is read as far as it goes ("1.2.3" gives 1.2). Empty, non-numeric or overflowing text gives 0
// rather than infinity.
TEST(LenientReal, ReadsPointAndCommaAlikeAndGarbageAsZero) {
    EXPECT_DOUBLE_EQ(LenientReal("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(LenientReal("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(LenientReal("-3,25"), -3.25);
    EXPECT_DOUBLE_EQ(LenientReal(" 7 "), 7.0);
    EXPECT_DOUBLE_EQ(LenientReal(""), 0.0);
    EXPECT_DOUBLE_EQ(LenientReal("1.2.3"), 1.2);
    EXPECT_DOUBLE_EQ(LenientReal("abc"), 0.0);
    EXPECT_DOUBLE_EQ(LenientReal("--"), 0.0);
    EXPECT_DOUBLE_EQ(LenientReal(std::string(400, '9')), 0.0);  // overflows: no infinity
}

// The whole text must be an integer within int range, otherwise the fallback comes back: "4x"
// gives -1 and "99999999999" gives 0.
TEST(IntField, RefusesAnythingButAnInteger) {
    EXPECT_EQ(IntField("42"), 42);
    EXPECT_EQ(IntField("-7"), -7);
    EXPECT_EQ(IntField("4x", -1), -1);
    EXPECT_EQ(IntField("", 3), 3);
    EXPECT_EQ(IntField("99999999999", 0), 0);
}

// Writes a point and no trailing zeros (12 gives "12"), and 0.000001 prints as "0". It keeps
// enough digits that LenientReal reads 1/3 back exactly.
TEST(RealText, WritesAPointAndZeroForTinyMagnitudes) {
    EXPECT_EQ(RealText(100.05), "100.05");
    EXPECT_EQ(RealText(-1.5), "-1.5");
    EXPECT_EQ(RealText(0.000001), "0");
    EXPECT_EQ(RealText(12), "12");
    EXPECT_DOUBLE_EQ(LenientReal(RealText(1.0 / 3.0)), 1.0 / 3.0);  // round trip exact
}

// Plain joins key=value pairs with "&" and leaves values raw, so "a&b" reaches the service
// unchanged. List percent-encodes "&" and "+", writes a blank as "+" and encodes bytes above 127
// as %XX. No pairs give an empty body.
TEST(Bodies, PlainSendsValuesAsTheyAreAndListPercentEncodes) {
    const KeyValues pairs = {{"nick", "a&b"}, {"city", "St Paul+"}};
    EXPECT_EQ(BuildBody(BodyStyle::Plain, pairs), "nick=a&b&city=St Paul+");
    EXPECT_EQ(BuildBody(BodyStyle::List, pairs), "nick=a%26b&city=St+Paul%2B");
    EXPECT_EQ(BuildBody(BodyStyle::List, {{"city", "\xCC\xEE"}}), "city=%CC%EE");  // cp1251 bytes
    EXPECT_EQ(BuildBody(BodyStyle::Plain, {}), "");
}

// The value is the text after "Key=" up to the next "#" or the end. A key without "=" gives "", a
// missing key gives nullopt, and with duplicates the first one wins.
TEST(Directory, FindsEachKeyUpToTheNextHash) {
    const std::string text = "AccPath=abc#StatPath=def#";
    EXPECT_EQ(DirectoryValue(text, "AccPath"), "abc");
    EXPECT_EQ(DirectoryValue(text, "StatPath"), "def");
    EXPECT_EQ(DirectoryValue(text, "WTGamesPatt"), std::nullopt);
    EXPECT_EQ(DirectoryValue("AccPath=abc", "AccPath"), "abc");  // no "#": to the end
    EXPECT_EQ(DirectoryValue("AccPath", "AccPath"), "");
    EXPECT_EQ(DirectoryValue("AccPath=1#AccPath=2#", "AccPath"), "1");  // the first occurrence
}

}  // namespace
}  // namespace rovan::web
