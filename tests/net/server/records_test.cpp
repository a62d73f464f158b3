// The records of a game-server table and the cutting of the stream.

#include <gtest/gtest.h>

#include "net/server/server_records.h"

namespace rovan::server {
namespace {

ServerDeal OrderedDeal(int leader) {
    ServerDeal d;
    for (int p = 1; p <= 32; ++p) {
        d.Cards[p] = CardOfDeckNumber(p);
        d.Ranks[p] = RankIndexOfDeckNumber(p);
    }
    d.FirstLeaderPlayer = leader;
    return d;
}

// ServerRecord pads the text with '#' to 49 characters and puts the sender's digit as the 50th
// byte. For "h93" from sender 3 that is 3 + 46 + 1 = 50 bytes. Announcement(4) is built the same
// way: it starts "connect4#" and also ends in the seat digit.
TEST(ServerRecords, WhatTheClientSendsIsFiftyWithItsNumberLast) {
    const std::string r = ServerRecord("h93", 3);
    ASSERT_EQ(r.size(), 50u);
    EXPECT_EQ(r.substr(0, 3), "h93");
    EXPECT_EQ(r.substr(3, 46), std::string(46, '#'));
    EXPECT_EQ(r.back(), '3');
    // A text longer than 49 is cut: the number keeps its place.
    EXPECT_EQ(ServerRecord(std::string(60, 'x'), 2), std::string(49, 'x') + "2");
    EXPECT_EQ(Announcement(4).substr(0, 9), "connect4#");
    EXPECT_EQ(Announcement(4).back(), '4');
}

TEST(ServerRecords, ChatTextIsCutAndCleaned) {
    EXPECT_EQ(ChatText("hello"), "hello");
    // Chat text is kept to 15 characters, so the 18-character input loses its last three, "fgh".
    EXPECT_EQ(ChatText("0123456789abcdefgh"), "0123456789abcde");
    EXPECT_EQ(ChatText("a#b\tc"), "a b c");  // "#" would end the line early
}

// Each total is right-aligned in five columns after a leading "o". "o" + "  -24" + "    0" + "
// 96" + "  -72" gives 1 + 4 × 5 = 21 characters.
TEST(ServerRecords, FinalReportRightAlignsTheFourTotals) {
    SeatInts totals{};
    totals[1] = -24;
    totals[2] = 0;
    totals[3] = 96;
    totals[4] = -72;
    EXPECT_EQ(FinalReportText(totals), "o  -24    0   96  -72");
    EXPECT_EQ(FinalReportText(totals).size(), 21u);
    totals[3] = 1234567;  // longer than five: not cut
    // A wider total pushes its neighbours instead. "1234567" takes seven columns and sits flush
    // against the "0" before it, so the text grows to 23 characters.
    EXPECT_EQ(FinalReportText(totals), "o  -24    01234567  -72");
}

TEST(ServerRecords, DealRoundTrip) {
    const ServerDeal d = OrderedDeal(3);
    const std::string bytes = EncodeServerDeal(d);
    ASSERT_EQ(bytes.size(), DealLength);
    // Byte 97 carries the first leader as a digit. The noLeader case below writes '5' there and is
    // refused.
    EXPECT_EQ(bytes[97], '3');
    ServerMessage m;
    ASSERT_TRUE(DecodeServerRecord(bytes, m));
    EXPECT_EQ(m.Kind, MessageKind::Deal);
    EXPECT_EQ(m.Deal.FirstLeaderPlayer, 3);
    for (int p = 1; p <= 32; ++p) {
        EXPECT_EQ(m.Deal.Cards[p], d.Cards[p]);
        EXPECT_EQ(m.Deal.Ranks[p], d.Ranks[p]);
    }
}

// Each case changes one thing in an otherwise well-formed record, and decoding must return false
// for every one. What names the failing case in the gtest message.
TEST(ServerRecords, MalformedRecordsAreRefused) {
    const std::string deal = EncodeServerDeal(OrderedDeal(1));
    std::string twice = deal;
    // Cards lie two bytes apart from byte 1. Copying bytes 1–2 over bytes 3–4 makes card 2 a copy
    // of card 1, which breaks the rule that each card appears once.
    twice[3] = deal[1];
    twice[4] = deal[2];  // card 2 equals card 1
    std::string wrongRank = deal;
    // Byte 65 holds a rank digit. In the ordered deal, '8' there is the rank of another card, so
    // the pair no longer matches.
    wrongRank[65] = '8';
    std::string noLeader = deal;
    noLeader[97] = '5';
    std::string notACard = deal;
    notACard[1] = 'X';
    struct Case {
        std::string Bytes;
        const char* What;
    };
    const Case cases[] = {
        {twice, "a card twice"},
        {wrongRank, "rank digit of another card"},
        {noLeader, "leader 5"},
        {notACard, "not a card"},
        {deal.substr(0, 99), "short deal"},
        {ServerFill("hx1", '2'), "unknown move"},
        {ServerFill("h9x", '2'), "move without digit"},
        {ServerFill("h93", '5'), "sender 5"},
        {ServerFill("h93", '#'), "no sender"},
        {ServerFill("shi", '0'), "chat sender 0"},
        {ServerFill("a####x"), "leaving player not a number"},
        {ServerFill("TOut", '9'), "time-out of player 9"},
        {ServerFill("zzz", '1'), "unknown record"},
        {ServerFill("h93", '2').substr(0, 49), "short record"},
    };
    for (const Case& c : cases) {
        ServerMessage m;
        EXPECT_FALSE(DecodeServerRecord(c.Bytes, m)) << c.What;
    }
}

// A move record "h95" from sender 2 splits into Move '9' and Arg 5. The leaving record "a####3"
// carries its player in the text and needs no sender digit. A lone "e" decodes as Summed.
TEST(ServerRecords, ServerRecordsDecode) {
    ServerMessage m;
    ASSERT_TRUE(DecodeServerRecord(ServerFill("h95", '2'), m));
    EXPECT_EQ(m.Kind, MessageKind::Move);
    EXPECT_EQ(m.Move, '9');
    EXPECT_EQ(m.Arg, 5);
    EXPECT_EQ(m.Sender, 2);
    ASSERT_TRUE(DecodeServerRecord(ServerFill("shello", '4'), m));
    EXPECT_EQ(m.Kind, MessageKind::Chat);
    EXPECT_EQ(m.Text, "hello");
    EXPECT_EQ(m.Sender, 4);
    ASSERT_TRUE(DecodeServerRecord(ServerFill("a####3"), m));
    EXPECT_EQ(m.Kind, MessageKind::Left);
    EXPECT_EQ(m.Player, 3);
    ASSERT_TRUE(DecodeServerRecord(ServerFill("TOut", '1'), m));
    EXPECT_EQ(m.Kind, MessageKind::TimedOut);
    EXPECT_EQ(m.Player, 1);
    ASSERT_TRUE(DecodeServerRecord(ServerFill("e"), m));
    EXPECT_EQ(m.Kind, MessageKind::Summed);
}

// The stream holds a deal and two 50-byte records. Chunks of 49 and 51 end one byte short of and
// one byte past a record, and chunks of 1 and 7 cut records in many places. After every Append,
// Next is drained until it stops returning Record.
TEST(ServerReceiver, TakesRecordsSplitAcrossReadsAndSeveralInOne) {
    const std::string stream = EncodeServerDeal(OrderedDeal(2)) + ServerFill("h80", '1') + ServerFill("sok", '3');
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{49}, std::size_t{51}, stream.size()}) {
        ServerReceiver in;
        std::vector<std::string> records;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            ASSERT_TRUE(in.Append(std::string_view(stream).substr(at, chunk)));
            std::string r;
            while (in.Next(r) == ServerReceiver::Status::Record) records.push_back(r);
        }
        ASSERT_EQ(records.size(), 3u) << "chunk " << chunk;
        EXPECT_EQ(records[0].size(), DealLength);
        EXPECT_EQ(records[1], ServerFill("h80", '1'));
        EXPECT_EQ(records[2], ServerFill("sok", '3'));
        EXPECT_EQ(in.Pending(), 0u);
    }
}

TEST(ServerReceiver, BoundsWhatItHolds) {
    // Only bytes not yet taken count: a stream of whole records never fills it.
    ServerReceiver in;
    // Each pass appends one 50-byte record and drains it, so held bytes fall back to zero before
    // the next Append.
    for (int i = 0; i < 5'000; ++i) {
        ASSERT_TRUE(in.Append(ServerFill("sx", '1')));
        std::string r;
        while (in.Next(r) == ServerReceiver::Status::Record) {}
    }
    EXPECT_EQ(in.Pending(), 0u);
    // More unread bytes than the bound are refused.
    ServerReceiver flooded;
    // PendingMax − 1 unread bytes are accepted. Two more would pass the bound, so that Append is
    // refused.
    EXPECT_TRUE(flooded.Append(std::string(PendingMax - 1, '#')));
    EXPECT_FALSE(flooded.Append("##"));
}

}  // namespace
}  // namespace rovan::server
