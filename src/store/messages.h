#pragma once

// What a file operation tells the person. The store shows nothing itself: it
// names the words (by their English text, the catalogue's key) and the file,
// and the shell looks the words up and shows them with the error icon.

#include <functional>
#include <string>
#include <vector>

namespace rovan {

struct StoreMessage {
    // The message's parts in order: words of the catalogue and, between
    // them, literal text (a path in quotation marks, punctuation). Literal
    // text is UTF-8, as the system spells paths.
    struct Piece {
        std::string Text;
        bool IsWord = true;
    };
    std::vector<Piece> Pieces;

    bool Empty() const { return Pieces.empty(); }
    // The first word, which names the message ("Error of disk writing!").
    std::string Key() const;
    // The whole text, each word passed through `word` (the identity gives English).
    std::string Text(const std::function<std::string(const std::string&)>& word = {}) const;

    static StoreMessage Word(std::string english);
};

// The outcome of a write: ok, or the message to show.
struct StoreResult {
    bool Ok = true;
    StoreMessage Message;

    static StoreResult Failed(std::string english) { return {false, StoreMessage::Word(std::move(english))}; }
};

// The messages' words.
inline constexpr const char* WordCantSaveOptions = "Can`t save options!";
inline constexpr const char* WordCantSaveHistory = "Cann`t save history!";
inline constexpr const char* WordDiskWriteError = "Error of disk writing!";
inline constexpr const char* WordCantFindFile = "Can`t find the file";
inline constexpr const char* WordIncorrectFile = "The incorrect file";
inline constexpr const char* WordTheFile = "The file";
inline constexpr const char* WordIncorrectAttributes = " has incorrect attributes!";
inline constexpr const char* WordWorkIncorrect = "The work of the program will be incorrect!";
inline constexpr const char* WordIncorrectName = "Incorrect name!";
inline constexpr const char* WordPasswordsDiffer = "The passwords do not coincide!";
inline constexpr const char* WordIncorrectPassword = "The incorrect password!";
inline constexpr const char* WordNameTaken = "A member of the club has this name already!";
// "The folder "<path>" is used by another copy of the program!"
inline constexpr const char* WordTheFolder = "The folder";
inline constexpr const char* WordFolderBusy = " is used by another copy of the program!";
// "The history file "<path>" was damaged. Games kept: <n>. The damaged file
// was saved as "<path>"."
inline constexpr const char* WordHistoryFile = "The history file";
inline constexpr const char* WordHistoryDamaged = " was damaged.";
inline constexpr const char* WordGamesKept = "Games kept:";
inline constexpr const char* WordDamagedSavedAs = "The damaged file was saved as";

}  // namespace rovan
