/*
 * Checks the fixed-length records of the table wire format: client bodies encoded and parsed back,
 * the records the server writes, the deal record, and RecordCutter, which splits a byte stream
 * into whole records. A table of parse cases runs each body form once with a chosen sender and
 * expects either its kind, argument and sender or a refusal. The cutter tests feed a stream in
 * arbitrary pieces and expect the same records back in order, including the longer deal record on
 * the players' side.
 */
#include <gtest/gtest.h>

#include "game/wire.h"

namespace rovan::game {
namespace {

// Kind and Arg are only compared when Valid is true.
struct ParseCase {
    const char* Name;
    std::string Body;
    int Sender;
    bool Valid;
    ClientKind Kind;
    int Arg;
};

class ClientRecordParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ClientRecordParse, ReadsEveryFormAndRefusesTheRest) {
    const ParseCase& c = GetParam();
    // The record is encoded with sender 1 and byte 49 is then overwritten with the case's digit,
    // so senders outside 1 to 4, such as 0 and 5, still reach the parser.
    std::string bytes = EncodeClientRecord(c.Body, 1);
    bytes[49] = static_cast<char>('0' + c.Sender);
    ClientRecord r;
    std::string why;
    // why carries the parser's reason for a refusal into the failure message.
    ASSERT_EQ(ParseClientRecord(bytes, r, &why), c.Valid) << why;
    if (!c.Valid) return;
    EXPECT_EQ(r.Kind, c.Kind);
    EXPECT_EQ(r.Arg, c.Arg);
    EXPECT_EQ(r.Sender, c.Sender);
    // The parsed record keeps the raw bytes it came from.
    EXPECT_EQ(r.Bytes, bytes);
}

// Order and play take the digit after "hz" and "h9" as Arg, with 0 and 9 refused as places and 9
// refused as an order. Chat allows 15 characters after 's' and refuses 16. A byte after the body,
// a byte after the '#' fill, a report field that is not a number and a body of fill alone are all
// refused.
INSTANTIATE_TEST_SUITE_P(Forms, ClientRecordParse,
                         ::testing::Values(ParseCase{"connect", "connect", 3, true, ClientKind::Connect, 0},
                                           ParseCase{"begin", "h80#", 2, true, ClientKind::Begin, 0},
                                           ParseCase{"order", "hz7", 1, true, ClientKind::Order, 7},
                                           ParseCase{"play", "h98", 4, true, ClientKind::Play, 8},
                                           ParseCase{"collect", "ha0#", 1, true, ClientKind::Collect, 0},
                                           ParseCase{"close", "hb0#", 1, true, ClientKind::RoundEnd, 0},
                                           ParseCase{"next", "bnext", 1, true, ClientKind::Next, 0},
                                           ParseCase{"report", "o  -24    0   96  -72", 1, true, ClientKind::Report, 0},
                                           ParseCase{"chat", "shello there", 2, true, ClientKind::Chat, 0},
                                           ParseCase{"chat15", "s123456789012345", 2, true, ClientKind::Chat, 0},
                                           ParseCase{"timeout", "TOut", 3, true, ClientKind::TimeOut, 0},
                                           ParseCase{"leave", "disA", 4, true, ClientKind::Leave, 0},
                                           ParseCase{"senderZero", "h91", 0, false, ClientKind::Play, 0},
                                           ParseCase{"senderFive", "h91", 5, false, ClientKind::Play, 0},
                                           ParseCase{"placeZero", "h90", 1, false, ClientKind::Play, 0},
                                           ParseCase{"placeNine", "h99", 1, false, ClientKind::Play, 0},
                                           ParseCase{"orderNine", "hz9", 1, false, ClientKind::Order, 0},
                                           ParseCase{"byteAfterBody", "h91x", 1, false, ClientKind::Play, 0},
                                           ParseCase{"begin80", "h80x", 1, false, ClientKind::Begin, 0},
                                           ParseCase{"chat16", "s1234567890123456", 2, false, ClientKind::Chat, 0},
                                           ParseCase{"chatControl", "shi\x01", 2, false, ClientKind::Chat, 0},
                                           ParseCase{"chatAfterFill", "shi#x", 2, false, ClientKind::Chat, 0},
                                           ParseCase{"reportLetters", "o  -24    0   9x  -72", 1, false,
                                                     ClientKind::Report, 0},
                                           ParseCase{"reportEmpty", "o", 1, false, ClientKind::Report, 0},
                                           ParseCase{"unknown", "hello", 1, false, ClientKind::Connect, 0},
                                           ParseCase{"allFill", "", 1, false, ClientKind::Connect, 0}),
                         [](const ::testing::TestParamInfo<ParseCase>& c) { return std::string(c.param.Name); });

// A record one byte short or one byte long is refused; parsing needs the exact record length.
TEST(ClientRecordParse, RefusesAnotherLength) {
    ClientRecord r;
    EXPECT_FALSE(ParseClientRecord(EncodeClientRecord("h91", 1).substr(0, 49), r));
    EXPECT_FALSE(ParseClientRecord(EncodeClientRecord("h91", 1) + "#", r));
}

// Server records have the same length as client records and carry the player digit at byte 49, the
// last byte. ReportBody right-aligns each number in a field of five characters after the 'o'.
TEST(ServerRecords, HaveTheirBytesInPlace) {
    const std::string left = EncodeLeft(3);
    ASSERT_EQ(left.size(), RecordLength);
    EXPECT_EQ(left.substr(0, 6), "abort3");
    EXPECT_EQ(left[49], '3');
    const std::string timedOut = EncodeTimedOut(2);
    EXPECT_EQ(timedOut.substr(0, 5), "TOut#");
    EXPECT_EQ(timedOut[49], '2');
    EXPECT_EQ(EncodeSummedUp()[0], 'e');
    EXPECT_EQ(EncodeSummedUp().size(), RecordLength);
    // -24, 0, 96, -72: two, four, three and two blanks in front.
    EXPECT_EQ(ReportBody({-24, 0, 96, -72}), "o  -24    0   96  -72");
    // A longer number is not cut.
    EXPECT_EQ(ReportBody({123456, 1, 2, 3}), "o123456    1    2    3");
}

TEST(ServerRecords, DealCarriesCardsRanksAndLeader) {
    Array1<CardCode, 32> deck;
    // Deck position p holds deck number 33 - p, so the deck runs in reverse and position 1 holds
    // card 32.
    for (int p = 1; p <= 32; ++p) deck[p] = CardOfDeckNumber(33 - p);
    const std::string bytes = EncodeDeal(deck, 3);
    ASSERT_EQ(bytes.size(), DealLength);
    // Byte 97 carries the first leader as a digit, and the two fill bytes after it make the deal
    // 100 bytes in all.
    EXPECT_EQ(bytes[97], '3');
    EXPECT_EQ(bytes.substr(98), "##");
    ServerDeal d;
    ASSERT_TRUE(ParseDeal(bytes, d));
    EXPECT_EQ(d.Deck, deck);
    EXPECT_EQ(d.FirstLeader, 3);
    // ParseDeal fills Ranks from the cards themselves, matching RankIndexOf of each card.
    EXPECT_EQ(d.Ranks[1], RankIndexOf(deck[1]));

    std::string twice = bytes;
    // Each card takes two bytes starting at byte 1, so copying bytes 1 and 2 onto 3 and 4 repeats
    // the first card; a deck with a repeated card is refused.
    twice[3] = twice[1];  // the second card repeats the first
    twice[4] = twice[2];
    EXPECT_FALSE(ParseDeal(twice, d));
    std::string noLeader = bytes;
    // A leader outside 1 to 4 is refused.
    noLeader[97] = '5';
    EXPECT_FALSE(ParseDeal(noLeader, d));
}

TEST(RecordCutter, TakesRecordsSplitAnywhereAndSeveralInOneRead) {
    const std::string a = EncodeClientRecord("h91", 1);
    const std::string b = EncodeClientRecord("shi", 2);
    const std::string c = EncodeClientRecord("ha0#", 1);
    const std::string stream = a + b + c;
    // The three records make 150 bytes. cut1 steps by 7 and cut2 steps by 13 from cut1, giving
    // three pieces, any of which may be empty, so records split inside, at their edges and across
    // two cuts all occur.
    for (std::size_t cut1 = 0; cut1 <= stream.size(); cut1 += 7) {
        for (std::size_t cut2 = cut1; cut2 <= stream.size(); cut2 += 13) {
            RecordCutter cutter;
            std::vector<std::string> got;
            for (const auto& piece : {stream.substr(0, cut1), stream.substr(cut1, cut2 - cut1), stream.substr(cut2)}) {
                cutter.Append(piece);
                // Next returns an empty view while no whole record is buffered, so draining after
                // each piece takes every record that piece completed.
                for (std::string_view r = cutter.Next(); !r.empty(); r = cutter.Next()) got.emplace_back(r);
                // After draining, fewer bytes than one record may stay buffered.
                EXPECT_LT(cutter.Pending(), RecordLength);
            }
            ASSERT_EQ(got.size(), 3u) << cut1 << " " << cut2;
            EXPECT_EQ(got[0], a);
            EXPECT_EQ(got[1], b);
            EXPECT_EQ(got[2], c);
        }
    }
}

TEST(RecordCutter, TakesTheHundredBytesOfADealOnThePlayersSide) {
    Array1<CardCode, 32> deck;
    for (int p = 1; p <= 32; ++p) deck[p] = CardOfDeckNumber(p);
    const std::string deal = EncodeDeal(deck, 1);
    const std::string move = EncodeClientRecord("h95", 3);
    // The cutter built with true reads the 100-byte deal among 50-byte records. After the move and
    // 60 deal bytes it gives the move and then nothing until the other 40 bytes arrive.
    RecordCutter cutter(true);
    cutter.Append(move + deal.substr(0, 60));
    EXPECT_EQ(cutter.Next(), move);
    EXPECT_TRUE(cutter.Next().empty());
    cutter.Append(deal.substr(60) + move);
    EXPECT_EQ(cutter.Next(), deal);
    EXPECT_EQ(cutter.Next(), move);
    EXPECT_TRUE(cutter.Next().empty());
}

}  // namespace
}  // namespace rovan::game
