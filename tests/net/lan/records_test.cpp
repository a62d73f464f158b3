/*
 * Tests the LAN record codec. Each Encode* builder makes a fixed-length byte string. Decode turns
 * it back into a LanRecord whose Encode gives the same bytes, and RecordReader gets the same
 * records from a byte stream appended in pieces of any size. Helpers build a seating name array, a
 * seeded deck and one record of each kind. The stream tests shuffle those records, split them at
 * every byte and compare what is re-encoded. Other tests check that bad bytes are refused as soon
 * as they show, that a reader stays broken after that, and that under fuzzing no record re-encodes
 * differently from the bytes it took.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "net/lan/lan_records.h"

namespace rovan::lan {
namespace {

// Array1 is indexed from 1 here, so slots 1 to 4 hold the names of players 1 to 4; blanks in the
// arguments are kept, letting the seat-grant record show its padding.
Array1<std::string, 4> Names(const char* a, const char* b, const char* c, const char* d) {
    Array1<std::string, 4> n;
    n[1] = a;
    n[2] = b;
    n[3] = c;
    n[4] = d;
    return n;
}

// The same seed always gives the same deck. Places 1 to 32 each get a distinct card, and every
// later place keeps the EmptyCard from fill.
Array1<CardCode, 36> SomeDeck(std::uint64_t seed) {
    std::vector<int> order(32);
    // Holds deck numbers 1 to 32 before the shuffle, so after it each number appears exactly once.
    for (int i = 0; i < 32; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    std::mt19937_64 rng(seed);
    std::shuffle(order.begin(), order.end(), rng);
    Array1<CardCode, 36> deck;
    deck.fill(EmptyCard);
    // Place p takes vector index p - 1 because the deck is 1-based and the vector is 0-based.
    for (int p = 1; p <= 32; ++p) deck[p] = CardOfDeckNumber(order[static_cast<std::size_t>(p - 1)]);
    return deck;
}

// Every record of the protocol, as a sender makes it.
std::vector<std::string> EveryRecord() {
    // The order matters: index i of this list pairs with lengths[i] in the first test.
    return {EncodeHello("Mr.Xavier"),
            EncodeSeatGrant(4, Names("Ann ", "Bob", "Cy", "PC  ")),
            EncodeTableUpdate(3, Names("Ann", "Bob", "Cyd", "PC")),
            EncodeRefusal(Names("Ann", "Bob", "Cyd", "Dan")),
            EncodeDeal(SomeDeck(7), true, false, true),
            EncodePlay(PlayBegin, 0, 2),
            EncodePlay(PlayOrder, 7, 3),
            EncodePlay(PlayCardAt, 8, 4),
            EncodePlay(PlayCollect, 0, 1),
            EncodePlay(PlayRoundEnd, 0, 1),
            EncodePlay(PlayLeader, 3, 1),
            EncodeChat(3, "hello there"),
            EncodeAbort(),
            EncodeKeepAlive(2)};
}

TEST(LanRecords, EveryRecordHasItsLengthAndDecodesToWhatWasEncoded) {
    // One expected length per record of EveryRecord, in order. Lengths do not depend on the text:
    // "hello there" here and "hi" in KnownBytes both give a 17-byte chat.
    const std::size_t lengths[] = {19, 26, 25, 25, 112, 9, 9, 9, 9, 9, 9, 17, 5, 2};
    const auto records = EveryRecord();
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].size(), lengths[i]) << records[i];
        LanRecord r;
        // Length is the number of bytes Decode used; equal to the record's size means it took
        // exactly one record.
        const DecodeResult d = Decode(records[i], r);
        ASSERT_EQ(d.Status, DecodeStatus::Record) << records[i] << ": " << d.Why;
        EXPECT_EQ(d.Length, records[i].size());
        // Re-encoding the decoded record must give the original bytes, so no field was lost or
        // changed.
        EXPECT_EQ(Encode(r), records[i]) << "record " << i;
        // One byte short is never a record.
        EXPECT_EQ(Decode(std::string_view(records[i]).substr(0, records[i].size() - 1), r).Status,
                  DecodeStatus::NeedMore)
            << records[i];
    }
}

TEST(LanRecords, KnownBytes) {
    // The hello keeps only the first four characters of the name, "Mr.X", at its end.
    EXPECT_EQ(EncodeHello("Mr.Xavier"), "vok2925connect1Mr.X");
    // A play record is "h", the kind, the argument digit, "#", the player and a tail of "0000": 9
    // bytes.
    EXPECT_EQ(EncodePlay(PlayCardAt, 3, 2), "h93#20000");
    EXPECT_EQ(EncodeChat(3, "hi"), "s3hi             ");
    // "connect2+", the granted player, then four names each padded to four bytes: 10 + 16 = 26
    // bytes.
    EXPECT_EQ(EncodeSeatGrant(2, Names("Ann", "Bob", "PC", "PC")), "connect2+2Ann Bob PC  PC  ");
    const std::string deal = EncodeDeal(SomeDeck(1), true, false, false);
    // From offset 73 the first 32 bytes are digits 1 to 8, and offset 105 starts a "0000" tail, so
    // find_first_not_of returns 32.
    EXPECT_EQ(deal.substr(73, 36).find_first_not_of("12345678"), 32u);
    EXPECT_EQ(deal.substr(105, 4), "0000");
    EXPECT_EQ(deal.substr(65, 8), "########");
    EXPECT_EQ(deal.substr(109), "\xC8\xCB\xCB");
    LanRecord r;
    // Decoding reads back the option flags given to EncodeDeal.
    ASSERT_EQ(Decode(deal, r).Status, DecodeStatus::Record);
    EXPECT_TRUE(r.EralashOn);
    EXPECT_FALSE(r.OrderedMode);
    // A chat line keeps its text without the blanks that pad it.
    ASSERT_EQ(Decode(EncodeChat(4, "abcdefghijklmnopq"), r).Status, DecodeStatus::Record);
    // Of a 17-byte chat, "s" and the sender digit leave 15 text bytes, so a 17-letter text keeps
    // "abcdefghijklmno".
    EXPECT_EQ(r.Text, "abcdefghijklmno");
    EXPECT_EQ(r.Sender, 4);
}

// Each case must give Malformed, not NeedMore, even when only a short prefix is present: "x" alone
// is already refused.
TEST(LanRecords, MalformedBeginningsAreRefusedAsSoonAsTheyShow) {
    std::string deal = EncodeDeal(SomeDeck(3), false, true, false);
    std::string twice = deal;
    // Per the comment, bytes 1 and 2 hold the first card and bytes 3 and 4 the second.
    twice[3] = twice[1];  // the second card repeats the first
    twice[4] = twice[2];
    std::string wrongRank = deal;
    // Offset 73 starts the digit run tested in KnownBytes. Toggling between '1' and '2' always
    // changes that digit.
    wrongRank[73] = wrongRank[73] == '1' ? '2' : '1';
    std::string busyTail = deal;
    // Offset 66 lies in the run of '#' bytes from 65 to 72.
    busyTail[66] = '7';
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    const Case cases[] = {
        {"unknown first letter", "x"},
        {"control byte first", std::string(1, '\0')},
        {"play record of no kind", "hq"},
        {"play record with a letter for its digit", "h9x#20000"},
        {"play record without #", "h93x20000"},
        {"play record from player 5", "h93#50000"},
        {"play record with a tail that is not 0000", "h93#20001"},
        {"card at place 9", "h99#20000"},
        {"card at place 0", "h90#20000"},
        {"order of contract 9", "hz9#20000"},
        {"begin with an argument", "h81#20000"},
        {"leader 5", "hf5#10000"},
        {"chat from player 0", "s0"},
        {"chat with a line break", "s2hi\r\n"},
        {"hello of another word", "vok29xx"},
        {"hello without vok", "vak"},
        {"connect of kind 5", "connect5"},
        {"seat grant to player 1", "connect2+1"},
        {"connect without +", "connect3-"},
        {"abbreviated abort", "abo!"},
        {"keep-alive from player 7", "k7"},
        {"deal with a card twice", twice},
        {"deal whose rank is not its card's", wrongRank},
        {"deal with a card past place 32", busyTail},
    };
    // A fresh LanRecord for each case, so one case's decode cannot affect another.
    for (const Case& c : cases) {
        LanRecord r;
        EXPECT_EQ(Decode(c.Bytes, r).Status, DecodeStatus::Malformed) << c.Name;
    }
}

// A stream of every record, several times, in a seeded order.
std::string Stream(std::uint64_t seed, std::vector<std::string>* parts) {
    // Three shuffled passes over the 14 records give 42 records. parts receives them in stream
    // order for comparison.
    auto records = EveryRecord();
    std::mt19937_64 rng(seed);
    std::string all;
    for (int round = 0; round < 3; ++round) {
        std::shuffle(records.begin(), records.end(), rng);
        for (const auto& r : records) {
            all += r;
            if (parts) parts->push_back(r);
        }
    }
    return all;
}

// Drains complete records, re-encoding each one. It stops at NeedMore, or at Malformed after
// setting broken. broken is only ever set, so one flag can cover several calls. The guard ends a
// reader that keeps yielding without ever asking for more.
std::vector<std::string> ReadAll(RecordReader& reader, bool& broken) {
    std::vector<std::string> out;
    LanRecord r;
    for (int guard = 0; guard < 10'000; ++guard) {
        const DecodeResult d = reader.Next(r);
        if (d.Status == DecodeStatus::NeedMore) break;
        if (d.Status == DecodeStatus::Malformed) {
            broken = true;
            break;
        }
        out.push_back(Encode(r));
    }
    return out;
}

// For each cut from 0 to the full size, a record split by the cut must wait for the second Append
// and come out once, whole. Pending() being 0 means every byte was used.
TEST(LanRecords, AStreamCutAtEveryByteGivesTheSameRecords) {
    std::vector<std::string> expected;
    const std::string all = Stream(11, &expected);
    for (std::size_t cut = 0; cut <= all.size(); ++cut) {
        RecordReader reader;
        bool broken = false;
        reader.Append(std::string_view(all).substr(0, cut));
        auto got = ReadAll(reader, broken);
        reader.Append(std::string_view(all).substr(cut));
        const auto rest = ReadAll(reader, broken);
        got.insert(got.end(), rest.begin(), rest.end());
        ASSERT_FALSE(broken) << "cut at " << cut;
        ASSERT_EQ(got, expected) << "cut at " << cut;
        EXPECT_EQ(reader.Pending(), 0u);
    }
}

// Fed one byte at a time, each record can come out only with its last byte; the result must equal
// one Append of everything.
TEST(LanRecords, ByteByByteAndAllInOneReadAgree) {
    std::vector<std::string> expected;
    const std::string all = Stream(5, &expected);
    RecordReader single, whole;
    bool broken = false;
    std::vector<std::string> got;
    for (char c : all) {
        single.Append(std::string_view(&c, 1));
        const auto some = ReadAll(single, broken);
        got.insert(got.end(), some.begin(), some.end());
    }
    EXPECT_EQ(got, expected);
    whole.Append(all);
    EXPECT_EQ(ReadAll(whole, broken), expected);
    EXPECT_FALSE(broken);
}

// The chat text "h93#20000" must stay inside the chat record, and the real move after it must
// still be decoded.
TEST(LanRecords, WhatFollowsADealOrAChatLineInTheSameReadIsKept) {
    const std::string deal = EncodeDeal(SomeDeck(9), false, false, false);
    const std::string chat = EncodeChat(2, "h93#20000");  // a chat text that looks like a move
    const std::string move = EncodePlay(PlayCardAt, 3, 2);
    RecordReader reader;
    reader.Append(deal + chat + move);
    bool broken = false;
    EXPECT_EQ(ReadAll(reader, broken), (std::vector<std::string>{deal, chat, move}));
}

// Only the first record decodes. After "zzz", even a valid record appended later is refused.
TEST(LanRecords, AReaderStaysBrokenAfterAMalformedRecord) {
    RecordReader reader;
    reader.Append(
        "h93#20000"
        "zzz"
        "h94#20000");
    bool broken = false;
    EXPECT_EQ(ReadAll(reader, broken).size(), 1u);
    EXPECT_TRUE(broken);
    reader.Append(EncodePlay(PlayCardAt, 1, 2));
    LanRecord r;
    EXPECT_EQ(reader.Next(r).Status, DecodeStatus::Malformed);
}

// Random bytes, mutated records and truncations: the reader never takes more
// than it was given, never loops, and never decodes a record that encodes
// differently from its bytes.
TEST(LanRecords, FuzzedStreamsNeverCrashOrInventRecords) {
    // A fixed seed makes every trial repeatable.
    std::mt19937_64 rng(20261212);
    const auto records = EveryRecord();
    std::uniform_int_distribution<int> byte(0, 255);
    for (int trial = 0; trial < 3000; ++trial) {
        std::string bytes;
        // Shape 0 is up to 255 random bytes. Shape 1 is four records with one to three bytes
        // overwritten. Shape 2 is four records truncated.
        const int shape = trial % 3;
        if (shape == 0) {
            bytes.resize(static_cast<std::size_t>(byte(rng)));
            for (char& c : bytes) c = static_cast<char>(byte(rng));
        } else {
            for (int k = 0; k < 4; ++k) bytes += records[static_cast<std::size_t>(byte(rng)) % records.size()];
            const int flips = 1 + byte(rng) % 3;
            for (int f = 0; f < flips && shape == 1; ++f)
                bytes[static_cast<std::size_t>(byte(rng) * 7 + byte(rng)) % bytes.size()] =
                    static_cast<char>(byte(rng));
            // The modulus of size + 1 lets the cut fall anywhere from 0 bytes to the whole string.
            if (shape == 2) bytes.resize(static_cast<std::size_t>(byte(rng) * 3 + byte(rng)) % (bytes.size() + 1));
        }
        RecordReader reader;
        std::size_t taken = 0, pos = 0;
        LanRecord r;
        while (pos < bytes.size()) {
            // Pieces of 1 to 40 bytes; substr clamps at the end, so pos may pass size, which ends
            // the loop.
            const std::size_t n = 1 + static_cast<std::size_t>(byte(rng)) % 40;
            reader.Append(std::string_view(bytes).substr(pos, n));
            pos += n;
            for (int guard = 0; guard < 1000; ++guard) {
                const DecodeResult d = reader.Next(r);
                if (d.Status != DecodeStatus::Record) break;
                // taken advances only over decoded records, so each record must re-encode to
                // exactly the bytes at the stream position it started from.
                ASSERT_EQ(Encode(r), bytes.substr(taken, d.Length)) << "trial " << trial;
                taken += d.Length;
            }
            ASSERT_LE(taken, bytes.size());
        }
    }
}

}  // namespace
}  // namespace rovan::lan
