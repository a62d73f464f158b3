/*
 * Turns a KeptGame into a text file of named lines and back. One template, Visit, walks every
 * field of the game state and the login in a fixed order. It calls Field on a Writer, which
 * appends a "name value" line per field, or on a Reader, which looks each name up in a map parsed
 * from the file. Encoding ends with a checksum line over everything before it. Decoding checks the
 * heading and the checksum, splits the lines into the map, lets the Reader fill a default
 * KeptGame, and accepts the result only when Reachable holds.
 */
#include "store/kept_game.h"

#include <array>
#include <bitset>
#include <charconv>
#include <climits>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

#include "engine/contracts.h"
#include "store/file_io.h"

namespace rovan {

namespace {

constexpr std::string_view Heading = "Rovan-Tessel kept game 1";

// FNV-1a, 64 bits: enough to tell a damaged file from a whole one.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Each byte becomes two lowercase digits, high nibble first, so a value with spaces or line ends
// still fits in one field: the byte 0x0A becomes "0a". An empty input becomes "-" so the value is
// never empty, and Unhex maps "-" back to empty.
std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += Digits[c >> 4];
        out += Digits[c & 15];
    }
    return out.empty() ? std::string("-") : out;
}

std::optional<std::string> Unhex(std::string_view text) {
    if (text == "-") return std::string();
    // An odd length, or any pair that is not two hex digits, gives nothing; from_chars in base 16
    // also accepts upper-case digits.
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned v = 0;
        const auto r = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
        if (r.ec != std::errc() || r.ptr != text.data() + i + 2) return std::nullopt;
        out += static_cast<char>(v);
    }
    return out;
}

// The captions a table button can carry: a kept caption must be one of them.
constexpr std::array<std::string_view, 7> Captions = {
    "", "To Begin of Round", "OK", "Next Round", "To sum up of game", "Pass", "Exit to menu"};

// One visitor walks every field for writing and for reading, so the two can
// never disagree on the order or the set of fields.
class Writer {
public:
    // Strings go out as hex so that no space or line end in them can break the name-value split in
    // DecodeKeptGame.
    void Field(const char* name, const std::string& value) { Line(name, Hex(value)); }
    // The non-template bool and char overloads are exact matches and win over the integral
    // template, so a bool is written as 0 or 1 and a char as one hex byte, not as a number.
    void Field(const char* name, bool value) { Line(name, value ? "1" : "0"); }
    void Field(const char* name, char value) { Line(name, Hex(std::string_view(&value, 1))); }
    void Field(const char* name, double value) {
        char buffer[40];
        // %.17g writes enough digits for strtod in the Reader to give back the same double.
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        Line(name, buffer);
    }
    template <std::integral T>
    void Field(const char* name, T value) {
        // Every other integral type, std::uint8_t included, is written in decimal through long
        // long.
        Line(name, std::to_string(static_cast<long long>(value)));
    }
    void Field(const char* name, const TableButton& b) {
        // The caption in hex, then enabled and visible as 1 or 0, each after one space: an
        // enabled, hidden "OK" button gives "4f4b 1 0".
        Line(name, Hex(b.Caption) + (b.Enabled ? " 1" : " 0") + (b.Visible ? " 1" : " 0"));
    }
    template <std::size_t N>
    void Field(const char* name, const Array1<CardCode, N>& cards) {
        // Each card is two bytes, rank then suit, so N cards give the 2N bytes the Reader demands.
        std::string bytes;
        for (const CardCode& c : cards) {
            bytes += c.Rank;
            bytes += c.Suit;
        }
        Line(name, Hex(bytes));
    }
    template <std::size_t N>
    void Field(const char* name, const Array1<std::uint8_t, N>& values) {
        Line(name, Hex(std::string(values.begin(), values.end())));
    }
    template <std::size_t N>
    void Field(const char* name, const Array1<std::int32_t, N>& values) {
        std::string text;
        for (std::int32_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
        Line(name, text);
    }
    template <class T, std::size_t N>
    void Field(const char* name, const Array1<T, N>& lists) {
        // A list of lists is written as one line per inner list, named with a dot and the 1-based
        // index (name.1, name.2, ...). The more specialised overloads above take CardCode,
        // std::uint8_t and std::int32_t lists first.
        for (std::size_t i = 1; i <= N; ++i) Field((std::string(name) + "." + std::to_string(i)).c_str(), lists[i]);
    }
    template <std::size_t B>
    void Field(const char* name, const std::bitset<B>& bits) {
        // to_string puts the highest bit first, the same order in which the std::bitset string
        // constructor in the Reader reads it.
        Line(name, bits.to_string());
    }

    std::string Text;

private:
    void Line(const std::string& name, const std::string& value) { Text += name + " " + value + "\r\n"; }
};

class Reader {
public:
    // Takes the name-value map built by DecodeKeptGame. Ok turns false at the first missing or
    // malformed field and stays false, while reading goes on.
    explicit Reader(std::map<std::string, std::string, std::less<>> fields) : Fields(std::move(fields)) {}
    bool Ok = true;

    void Field(const char* name, std::string& value) {
        // A missing or bad hex value leaves the string as it was; Bytes has already cleared Ok.
        if (auto v = Bytes(name)) value = *v;
    }
    void Field(const char* name, bool& value) {
        const std::string* t = Take(name);
        if (t && (*t == "0" || *t == "1")) value = *t == "1";
        else Ok = false;
    }
    void Field(const char* name, char& value) {
        const auto v = Bytes(name);
        if (v && v->size() == 1) value = (*v)[0];
        else Ok = false;
    }
    void Field(const char* name, double& value) {
        const std::string* t = Take(name);
        if (!t) return;
        char* end = nullptr;
        // The whole text must be the number: an empty value or any trailing character clears Ok.
        value = std::strtod(t->c_str(), &end);
        if (t->empty() || *end != '\0') Ok = false;
    }
    template <std::integral T>
    void Field(const char* name, T& value) {
        const std::string* t = Take(name);
        if (!t) return;
        long long v = 0;
        // The value is parsed as long long and refused if it lies outside T's range: "300" for a
        // std::uint8_t field clears Ok and leaves the field unchanged.
        const auto r = std::from_chars(t->data(), t->data() + t->size(), v);
        if (r.ec != std::errc() || r.ptr != t->data() + t->size() || v < std::numeric_limits<T>::min() ||
            v > std::numeric_limits<T>::max())
            Ok = false;
        else value = static_cast<T>(v);
    }
    void Field(const char* name, TableButton& b) {
        const std::string* t = Take(name);
        if (!t) return;
        // The value must be a hex caption, a space, one character, a space and one character. Here
        // a and c are the two spaces, and the size test at c + 2 allows exactly one last
        // character.
        const std::size_t a = t->find(' ');
        const std::size_t c = a == std::string::npos ? a : t->find(' ', a + 1);
        const auto caption = a == std::string::npos ? std::nullopt : Unhex(std::string_view(*t).substr(0, a));
        if (!caption || c == std::string::npos || t->substr(a + 1, c - a - 1).size() != 1 || t->size() != c + 2) {
            Ok = false;
            return;
        }
        b.Caption = {};
        bool known = false;
        // The caption is kept as the matching entry of Captions, a view of static text, and a
        // caption not in the list clears Ok. For the two flags only "1" counts as true.
        for (std::string_view k : Captions)
            if (k == *caption) {
                b.Caption = k;
                known = true;
            }
        b.Enabled = (*t)[a + 1] == '1';
        b.Visible = (*t)[c + 1] == '1';
        if (!known) Ok = false;
    }
    template <std::size_t N>
    void Field(const char* name, Array1<CardCode, N>& cards) {
        const auto v = Bytes(name);
        // Exactly two bytes per card. A non-empty card whose DeckNumberOf is 0 clears Ok, which
        // Reachable relies on when it counts by deck number.
        if (!v || v->size() != 2 * N) {
            Ok = false;
            return;
        }
        for (std::size_t i = 1; i <= N; ++i) {
            cards[i] = CardCode{(*v)[2 * i - 2], (*v)[2 * i - 1]};
            if (!IsEmptyCard(cards[i]) && DeckNumberOf(cards[i]) == 0) Ok = false;
        }
    }
    template <std::size_t N>
    void Field(const char* name, Array1<std::uint8_t, N>& values) {
        const auto v = Bytes(name);
        if (!v || v->size() != N) {
            Ok = false;
            return;
        }
        for (std::size_t i = 1; i <= N; ++i) values[i] = static_cast<std::uint8_t>((*v)[i - 1]);
    }
    template <std::size_t N>
    void Field(const char* name, Array1<std::int32_t, N>& values) {
        const std::string* t = Take(name);
        if (!t) return;
        std::string_view rest = *t;
        // Takes exactly N space-separated numbers in int32 range, so "4 -2 7" fills a list of
        // three. With fewer numbers, rest runs empty, end is 0 and from_chars fails; with more,
        // rest is left non-empty.
        for (std::size_t i = 1; i <= N; ++i) {
            const std::size_t end = std::min(rest.find(' '), rest.size());
            long long v = 0;
            const auto r = std::from_chars(rest.data(), rest.data() + end, v);
            if (r.ec != std::errc() || r.ptr != rest.data() + end || v < INT32_MIN || v > INT32_MAX) {
                Ok = false;
                return;
            }
            values[i] = static_cast<std::int32_t>(v);
            rest = end < rest.size() ? rest.substr(end + 1) : std::string_view();
        }
        if (!rest.empty()) Ok = false;
    }
    template <class T, std::size_t N>
    void Field(const char* name, Array1<T, N>& lists) {
        for (std::size_t i = 1; i <= N; ++i) Field((std::string(name) + "." + std::to_string(i)).c_str(), lists[i]);
    }
    template <std::size_t B>
    void Field(const char* name, std::bitset<B>& bits) {
        const std::string* t = Take(name);
        if (!t) return;
        if (t->size() != B || t->find_first_not_of("01") != std::string::npos) {
            Ok = false;
            return;
        }
        bits = std::bitset<B>(*t);
    }

private:
    // A missing name clears Ok and gives null, so each Field leaves its target at the KeptGame
    // default.
    const std::string* Take(const std::string& name) {
        const auto it = Fields.find(name);
        if (it == Fields.end()) {
            Ok = false;
            return nullptr;
        }
        return &it->second;
    }
    std::optional<std::string> Bytes(const std::string& name) {
        const std::string* t = Take(name);
        if (!t) return std::nullopt;
        auto v = Unhex(*t);
        if (!v) Ok = false;
        return v;
    }
    std::map<std::string, std::string, std::less<>> Fields;
};

// The Writer's order here is the file's line order. The Reader finds each name in its map, so
// order does not matter there, but names must stay unique and unchanged for older files to read.
// Given a const KeptGame, the Writer sees const fields.
template <class V, class K>
void Visit(V& v, K& k) {
    auto& g = k.State;
    v.Field("Deck", g.Deck);
    v.Field("DeckRank", g.DeckRank);
    v.Field("DeckMark", g.DeckMark);
    v.Field("Hand", g.Hand);
    v.Field("HandRank", g.HandRank);
    v.Field("HandMark", g.HandMark);
    v.Field("HandSize", g.HandSize);
    v.Field("TableCard", g.TableCard);
    v.Field("TableRank", g.TableRank);
    v.Field("AiTableMark", g.AiTableMark);
    v.Field("LedSuit", g.LedSuit);
    v.Field("TrickLeader", g.TrickLeader);
    v.Field("TableTrickLeader", g.TableTrickLeader);
    v.Field("TrickPos", g.TrickPos);
    v.Field("TrickNo", g.TrickNo);
    v.Field("TrickHistory", g.TrickHistory);
    v.Field("LastTrick", g.LastTrick);
    v.Field("KnownOut", g.KnownOut);
    v.Field("AiSeatList", g.AiSeatList);
    v.Field("TurnState", g.TurnState);
    v.Field("FirstLeader", g.FirstLeader);
    v.Field("RoundState", g.RoundState);
    v.Field("GameActive", g.GameActive);
    v.Field("FirstTurnPending", g.FirstTurnPending);
    v.Field("RoundNo", g.RoundNo);
    v.Field("KeepRoundNo", g.KeepRoundNo);
    v.Field("Contract", g.Contract);
    v.Field("OrderedSet", g.OrderedSet);
    v.Field("RoundPoints", g.RoundPoints);
    v.Field("GameTotal", g.GameTotal);
    v.Field("GameOver", g.GameOver);
    v.Field("EralashOn", g.EralashOn);
    v.Field("OrderedMode", g.OrderedMode);
    v.Field("LongMatch", g.LongMatch);
    v.Field("GamesPlayed", g.GamesPlayed);
    v.Field("ScoreBefore", g.ScoreBefore);
    v.Field("RatingBefore", g.RatingBefore);
    v.Field("ProfileName", g.ProfileName);
    v.Field("KonText", g.KonText);
    v.Field("ProfileSlot", g.ProfileSlot);
    v.Field("AccountState", g.AccountState);
    v.Field("SeatName", g.SeatName);
    v.Field("ShownName", g.ShownName);
    v.Field("Button7", g.Button7);
    v.Field("Button8", g.Button8);
    v.Field("OrderPending", g.OrderPending);
    v.Field("OrderChoice", g.OrderChoice);
    v.Field("OrderPicked", g.OrderPicked);
    v.Field("RevealHands", g.RevealHands);
    v.Field("ShownGameTotal", g.ShownGameTotal);
    v.Field("ShownCareerScore", g.ShownCareerScore);
    auto& l = k.Login;
    v.Field("LoginSlot", l.ProfileSlot);
    v.Field("LoginPlayerName", l.PlayerName);
    v.Field("LoginProfileName", l.ProfileName);
    v.Field("LoginPassword", l.Password);
    v.Field("CareerName", l.Career.Name);
    v.Field("CareerGames", l.Career.GamesBefore);
    v.Field("CareerScore", l.Career.Score);
    v.Field("CareerRating", l.Career.Rating);
    v.Field("Multiplayer", k.Multiplayer);
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// The state must be one the rules can be in: every index the engine takes
// from it lies inside its list, and every card is in one place only.
bool Reachable(const GameState& g) {
    if (!MayKeepGame(g)) return false;
    if (!InRange(g.RoundState, RoundWaitsToBegin, RoundInPlay) || !InRange(g.TurnState, 1, TurnGameOver)) return false;
    if (!InRange(g.FirstLeader, 1, 4) || !InRange(g.TrickLeader, 1, 4) || !InRange(g.TableTrickLeader, 0, 4))
        return false;
    if (!InRange(g.TrickPos, 0, 5) || !InRange(g.TrickNo, 0, 8) || !InRange(g.RoundNo, 1, 32)) return false;
    if (!InRange(g.Contract, 0, ContractCount) || !InRange(g.ProfileSlot, 1, GuestSlot)) return false;
    // While the round is in play and the turn is at or before TurnTrickComplete, a trick on the
    // table needs its leader.
    if (g.RoundState == RoundInPlay && g.TurnState <= TurnTrickComplete && g.TableTrickLeader == 0) return false;
    // Counts each deck number across all hands and the table, so a card seen twice anywhere, such
    // as in a hand and on the table, fails.
    std::array<int, 33> seen{};
    for (int s = 1; s <= 4; ++s) {
        if (g.HandSize[s] > 8) return false;
        for (int p = 1; p <= 36; ++p) {
            const CardCode c = g.Hand[s][p];
            if (IsEmptyCard(c)) continue;
            // A card may lie only within the first HandSize positions of its seat; empty slots
            // among those positions are allowed.
            if (p > g.HandSize[s] || ++seen[static_cast<std::size_t>(DeckNumberOf(c))] > 1) return false;
        }
    }
    for (int k = 1; k <= 4; ++k)
        if (!IsEmptyCard(g.TableCard[k]) && ++seen[static_cast<std::size_t>(DeckNumberOf(g.TableCard[k]))] > 1)
            return false;
    return true;
}

}  // namespace

std::filesystem::path KeptGamePath(const std::filesystem::path& dataFolder) { return dataFolder / "Rovan4.kpt"; }

bool MayKeepGame(const GameState& g) {
    return g.GameActive && !g.LanMode && !g.ServerMode && g.AccountState != AccountGameOn && g.ProfileSlot >= 1 &&
           g.ProfileSlot <= GuestSlot;
}

std::string EncodeKeptGame(const KeptGame& kept) {
    Writer w;
    w.Text = std::string(Heading) + "\r\n";
    Visit(w, kept);
    char sum[40];
    // The checksum covers the heading and every field line, exactly the bytes before "Check " that
    // DecodeKeptGame sums again.
    std::snprintf(sum, sizeof sum, "Check %016llx\r\n", static_cast<unsigned long long>(Checksum(w.Text)));
    return w.Text + sum;
}

KeptGameFile DecodeKeptGame(std::string_view bytes) {
    KeptGameFile out;
    out.Result = KeptRead::Damaged;
    // The last "Check " starts the checksum line. Everything before it is the body, and trailing
    // CR and LF are trimmed from the digits before they are compared.
    const std::size_t check = bytes.rfind("Check ");
    if (check == std::string_view::npos || !bytes.starts_with(Heading)) return out;
    const std::string_view body = bytes.substr(0, check);
    std::string_view sum = bytes.substr(check + 6);
    while (!sum.empty() && (sum.back() == '\n' || sum.back() == '\r')) sum.remove_suffix(1);
    unsigned long long expected = 0;
    const auto r = std::from_chars(sum.data(), sum.data() + sum.size(), expected, 16);
    if (r.ec != std::errc() || r.ptr != sum.data() + sum.size() || expected != Checksum(body)) return out;

    std::map<std::string, std::string, std::less<>> fields;
    const std::vector<std::string_view> lines = SplitLines(body);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::size_t space = lines[i].find(' ');
        if (space == std::string_view::npos) return out;
        if (!fields.emplace(std::string(lines[i].substr(0, space)), std::string(lines[i].substr(space + 1))).second)
            return out;
    }
    Reader reader(std::move(fields));
    KeptGame game;
    // Either a field failure or an unreachable state gives Damaged with a default game.
    Visit(reader, game);
    if (!reader.Ok || !Reachable(game.State)) return out;
    out.Result = KeptRead::Ok;
    out.Game = std::move(game);
    return out;
}

bool WriteKeptGame(const std::filesystem::path& dataFolder, const KeptGame& kept) {
    // A state that may not be kept is never written, so false means either this refusal or a
    // failed write.
    if (!MayKeepGame(kept.State)) return false;
    return WriteWholeFile(KeptGamePath(dataFolder), EncodeKeptGame(kept));
}

KeptGameFile ReadKeptGame(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    // A missing file, or an error while checking for it, gives Result None. A read that returns no
    // bytes (1u << 20 is passed as its second argument) gives Damaged.
    if (!std::filesystem::exists(KeptGamePath(dataFolder), ec)) return {};
    const auto bytes = ReadWholeFile(KeptGamePath(dataFolder), 1u << 20);
    if (!bytes) return {KeptRead::Damaged, {}};
    return DecodeKeptGame(*bytes);
}

bool RemoveKeptGame(const std::filesystem::path& dataFolder) { return RemoveFile(KeptGamePath(dataFolder)); }

}  // namespace rovan
