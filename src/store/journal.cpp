/*
 * Writes and replays a journal of one game's pending writes: a history content with its planned
 * place and, optionally, the whole new bytes of one club file. FormatJournal lays out a heading, a
 * history section, a club section and an end line carrying a 64-bit FNV-1a hash of everything
 * before it. ParseJournal accepts only that exact layout. RecoverJournal moves an unparsable
 * journal aside. Otherwise it finishes the history append unless HistoryAppendDone shows it done,
 * rewrites the club file and removes the journal last.
 */
#include "store/journal.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "store/club.h"
#include "store/file_io.h"

namespace rovan {

namespace {

constexpr std::string_view Heading = "rovan4-journal 1\n";

// 64-bit FNV-1a with its standard offset basis and prime, written as 16 lowercase hex digits.
std::string Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Reads the words of one line "a b c\n" from `at`.
bool TakeLine(std::string_view bytes, std::size_t& at, std::vector<std::string_view>& words) {
    // A line without its '\n' is incomplete and fails. Words split on single spaces, so two spaces
    // in a row give an empty word.
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) return false;
    words.clear();
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        words.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return true;
}

// The whole text must be a number: empty text, a leading '+' or trailing characters fail, while a
// leading '-' passes and is left to the callers' range checks.
bool Number(std::string_view text, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// `length` bytes and a line end from `at`.
bool TakeBytes(std::string_view bytes, std::size_t& at, long long length, std::string& out) {
    // After TakeLine `at` never passes the end, so the subtraction cannot wrap. Example: 5 bytes
    // left allow a length of at most 4, plus its line end.
    if (length < 0 || static_cast<unsigned long long>(length) + 1 > bytes.size() - at) return false;
    out.assign(bytes.substr(at, static_cast<std::size_t>(length)));
    at += static_cast<std::size_t>(length);
    // The payload may hold any bytes, line ends included, since its length is given; only the byte
    // after it must be '\n'.
    return bytes[at++] == '\n';
}

}  // namespace

std::string FormatJournal(const GameJournal& journal) {
    std::string text(Heading);
    text += "history " + std::to_string(journal.History.Number) + " " + std::to_string(journal.History.RecordsAfter) +
            " " + std::to_string(journal.HistoryContent.size()) + "\n" + journal.HistoryContent + "\n";
    text += "club " + (journal.ClubFileName.empty() ? std::string("-") : journal.ClubFileName) + " " +
            std::to_string(journal.ClubBytes.size()) + "\n" + journal.ClubBytes + "\n";
    text += "end " + Fnv1a(text) + "\n";
    return text;
}

std::optional<GameJournal> ParseJournal(std::string_view bytes) {
    if (bytes.substr(0, Heading.size()) != Heading) return std::nullopt;
    GameJournal journal;
    std::size_t at = Heading.size();
    std::vector<std::string_view> words;
    long long number = 0, after = 0, length = 0;
    if (!TakeLine(bytes, at, words) || words.size() != 4 || words[0] != "history" || !Number(words[1], number) ||
        !Number(words[2], after) || !Number(words[3], length) || number < 1 || number > HistoryLastFile || after < 1 ||
        !TakeBytes(bytes, at, length, journal.HistoryContent))
        return std::nullopt;
    // The count is capped at 1 000 000 so the cast to int cannot overflow.
    journal.History = {static_cast<int>(number), static_cast<int>(std::min<long long>(after, 1'000'000))};
    if (!TakeLine(bytes, at, words) || words.size() != 3 || words[0] != "club" || !Number(words[2], length) ||
        !TakeBytes(bytes, at, length, journal.ClubBytes))
        return std::nullopt;
    if (words[1] != "-") {
        // Only the two known club file names are accepted, so the club write below can only go to
        // one of them in the data folder.
        if (words[1] != LocalClubFileName && words[1] != NetClubFileName) return std::nullopt;
        journal.ClubFileName = std::string(words[1]);
    }
    // The hash covers the bytes up to here, and nothing may follow the end line.
    const std::size_t sealed = at;
    if (!TakeLine(bytes, at, words) || words.size() != 2 || words[0] != "end" ||
        words[1] != Fnv1a(bytes.substr(0, sealed)) || at != bytes.size())
        return std::nullopt;
    return journal;
}

std::filesystem::path JournalPath(const std::filesystem::path& dataFolder) { return dataFolder / JournalFileName; }

bool WriteJournal(const std::filesystem::path& dataFolder, const GameJournal& journal) {
    return WriteWholeFile(JournalPath(dataFolder), FormatJournal(journal));
}

JournalRecovery RecoverJournal(const std::filesystem::path& dataFolder) {
    JournalRecovery recovery;
    const std::filesystem::path path = JournalPath(dataFolder);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return recovery;
    recovery.Found = true;
    const std::optional<std::string> bytes = ReadWholeFile(path, 1u << 20);
    const std::optional<GameJournal> journal = bytes ? ParseJournal(*bytes) : std::nullopt;
    if (!journal) {
        // Not a journal this program wrote whole: kept aside for whoever
        // wants to look at it, and out of the way of the next game.
        const std::time_t now = std::time(nullptr);
        std::filesystem::path aside;
        for (int k = 1; k <= 1000; ++k) {
            aside = path;
            aside += ".damaged-" + std::to_string(static_cast<long long>(now)) + (k > 1 ? "-" + std::to_string(k) : "");
            if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) break;
        }
        std::filesystem::rename(path, aside, error);
        SyncFolder(dataFolder);
        recovery.Completed = !error;
        if (error) recovery.Messages.push_back(StoreMessage::Word(WordDiskWriteError));
        return recovery;
    }
    // Replaying an append that already reached the file would add the game twice, so the file is
    // checked first. A new append goes to the first file with room, which may not be the planned
    // number.
    if (!HistoryAppendDone(dataFolder, journal->History, journal->HistoryContent)) {
        const StoreResult history =
            AppendHistoryContent(dataFolder, {journal->HistoryContent}, true, nullptr, &recovery.Messages);
        if (!history.Ok) {
            recovery.Completed = false;
            recovery.Messages.push_back(history.Message);
            return recovery;
        }
    }
    // The club file is rewritten whole from the journal's bytes, giving the same result whether or
    // not the earlier write had finished.
    if (!journal->ClubFileName.empty() && !WriteWholeFile(dataFolder / journal->ClubFileName, journal->ClubBytes)) {
        recovery.Completed = false;
        recovery.Messages.push_back(StoreMessage::Word(WordDiskWriteError));
        return recovery;
    }
    // Removed only after both writes succeed; each earlier failure returns with the journal in
    // place, so a later recovery replays it.
    if (!RemoveFile(path)) {
        recovery.Completed = false;
        recovery.Messages.push_back(StoreMessage::Word(WordDiskWriteError));
    }
    return recovery;
}

}  // namespace rovan
