/*
 * Prepares and checks the player's data folder at the start of a run. OpenDataFolder takes the
 * folder's lock first, and only while it is held does it install, clear leftover temporaries in
 * the folder and its history folder, and complete an unfinished journal, collecting every message
 * in order. InstallDataFolder writes the install mark, both fresh club files and then removes the
 * mark, so a start that was cut short is redone next time. CheckClubFiles reads the local club and
 * then the multiplayer club, and stops at the first one that is missing or damaged.
 */
#include "store/data_folder.h"

#include "store/file_io.h"
#include "store/history.h"
#include "store/journal.h"
#include "store/settings.h"

namespace rovan {

std::filesystem::path UserFilePath(const std::filesystem::path& dataFolder) {
    std::filesystem::path folder = dataFolder;
    // Example: "/home/u/data/" becomes "/home/u/data", so the result is "/home/u/VokUser.vok".
    if (!folder.has_filename()) folder = folder.parent_path();  // "dir/" names "dir"
    return folder.parent_path() / "VokUser.vok";
}

namespace {

constexpr std::string_view InstallMarkName = "Rovan4.install";

// None of the player's files is in the folder (the lock file, temporaries
// and files of others, such as a file manager's, do not count).
bool HoldsNothingOfOurs(const std::filesystem::path& folder) {
    // Names are compared exactly. The install mark is not in this list, so a folder holding only
    // the mark or the lock still counts as empty of ours.
    static constexpr std::string_view Ours[] = {LocalClubFileName, NetClubFileName, SettingsFileName,
                                                JournalFileName,   "History",       "GIFGame"};
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        for (std::string_view our : Ours)
            if (name == our) return false;
    }
    // A folder that could not be listed counts as holding something, so it is never installed
    // over.
    return !error;
}

}  // namespace

bool InstallDataFolder(const std::filesystem::path& dataFolder, StoreMessage* message) {
    std::error_code error;
    const std::filesystem::path mark = dataFolder / InstallMarkName;
    const bool folderThere = std::filesystem::is_directory(dataFolder, error);
    // A folder without any of the player's files holds nothing to lose:
    // something made it before the first start got to install (an empty
    // folder), so the installation still happens.
    const bool unfinished = std::filesystem::exists(std::filesystem::symlink_status(mark, error));
    // A leftover mark forces the installation even when club files are already there, because they
    // may be half-written.
    if (folderThere && !unfinished && !HoldsNothingOfOurs(dataFolder)) return false;
    // Both club files get the same fresh bytes.
    const std::string fresh = FormatClubFile(NewClubFile());
    // The steps run in order and stop at the first failure, which leaves the mark in place so the
    // next start tries again. The mark is removed last, only after both clubs are written.
    const bool ok = CreateFolders(dataFolder) && (unfinished || WriteWholeFile(mark, "")) &&
                    WriteWholeFile(ClubFilePath(dataFolder, false), fresh) &&
                    WriteWholeFile(ClubFilePath(dataFolder, true), fresh) && RemoveFile(mark);
    if (!ok && message) *message = StoreMessage::Word(WordDiskWriteError);
    return ok;
}

DataFolderStart OpenDataFolder(const std::filesystem::path& dataFolder, bool wait) {
    DataFolderStart start;
    StoreMessage message;
    // When the lock is not held, only its message is returned and nothing in the folder is
    // touched.
    start.Locked = AcquireDataFolderLock(dataFolder, start.Lock, wait, &message);
    if (start.Locked != LockResult::Held) {
        start.Messages.push_back(message);
        return start;
    }
    // Cleared so that the lock's message is not reported a second time.
    message = {};
    start.Installed = InstallDataFolder(dataFolder, &message);
    if (!message.Empty()) start.Messages.push_back(message);
    RemoveStaleTemporaries(dataFolder);
    RemoveStaleTemporaries(HistoryFolder(dataFolder));
    // The journal is recovered only after the temporaries are gone, so stale files cannot be taken
    // for the journal's output.
    JournalRecovery recovery = RecoverJournal(dataFolder);
    for (StoreMessage& m : recovery.Messages) start.Messages.push_back(std::move(m));
    return start;
}

ClubStartup CheckClubFiles(const std::filesystem::path& dataFolder) {
    ClubStartup startup;
    ClubCheck* const checks[] = {&startup.Local, &startup.Net};
    bool attributesBad = false;
    // k 0 is the local club and k 1 the multiplayer club.
    for (int k = 0; k < 2; ++k) {
        ClubCheck& check = *checks[k];
        check = CheckClubFile(ClubFilePath(dataFolder, k == 1));
        switch (check.Result) {
            case ClubCheckResult::Missing:
            case ClubCheckResult::Faulty:
            case ClubCheckResult::Incorrect:
                // The program closes after this message: the other file is not looked at.
                startup.ClubFileFault = true;
                startup.Messages.push_back(check.Message);
                return startup;
            case ClubCheckResult::BadAttributes:
                attributesBad = true;
                startup.Messages.push_back(check.Message);
                // A club with bad attributes still supplies the label and the language, but it
                // makes the clubs read-only for this run.
                [[fallthrough]];
            case ClubCheckResult::Ok:
                // When both files are read, the multiplayer club's values replace the local ones,
                // since it is checked second.
                startup.DistributionLabel = check.Club.DistributionLabel();
                startup.StartInRussian = check.Club.StartsInRussian();
                break;
        }
    }
    startup.ClubWritable = !attributesBad;
    return startup;
}

}  // namespace rovan
