#pragma once

// One process at a time holds the data folder.
//
// Two copies of the program (or a program and the arena) writing the same
// club and history files would each read, change and write back what the
// other just wrote, and lose its games. The holder keeps an exclusive lock
// (flock) on "Rovan4.lock" in the data folder for its whole life; the kernel
// drops it when the process ends, killed or not, so a crash never leaves the
// folder locked. A second process is told the folder is busy and writes
// nothing, or waits for the first to end.

#include <filesystem>

#include "store/messages.h"

namespace rovan {

inline constexpr std::string_view LockFileName = "Rovan4.lock";

enum class LockResult {
    Held,    // this process holds the folder
    Busy,    // another process holds it
    Failed,  // the folder or its lock file cannot be made
};

// The hold on a data folder; released when the object ends (or by Release).
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return Fd >= 0; }
    void Release();

private:
    friend LockResult AcquireDataFolderLock(const std::filesystem::path&, DataFolderLock&, bool, StoreMessage*);
    int Fd = -1;
};

// Creates the data folder when it is missing and takes its lock. With `wait`
// it waits for another holder to end; without, a held folder gives Busy at
// once. `message` gets what to tell the person for Busy and Failed.
LockResult AcquireDataFolderLock(const std::filesystem::path& dataFolder, DataFolderLock& lock, bool wait = false,
                                 StoreMessage* message = nullptr);

}  // namespace rovan
