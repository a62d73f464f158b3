#include "store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "store/file_io.h"

namespace rovan {

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : Fd(std::exchange(other.Fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        Fd = std::exchange(other.Fd, -1);
    }
    return *this;
}

void DataFolderLock::Release() {
    // Closing the one descriptor of the lock file drops the lock.
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
}

LockResult AcquireDataFolderLock(const std::filesystem::path& dataFolder, DataFolderLock& lock, bool wait,
                                 StoreMessage* message) {
    lock.Release();
    // "The folder "<path>" is used by another copy of the program!", or the
    // write failure with the folder's path.
    const auto say = [&](bool busy) {
        if (!message) return;
        *message = StoreMessage::Word(busy ? WordTheFolder : WordDiskWriteError);
        message->Pieces.push_back({" \"" + dataFolder.string() + "\"", false});
        if (busy) message->Pieces.push_back({WordFolderBusy, true});
    };
    if (!CreateFolders(dataFolder)) {
        say(false);
        return LockResult::Failed;
    }
    const std::filesystem::path path = dataFolder / LockFileName;
    // The lock file is never written; it may be read-only. A link in its
    // place is not followed.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        say(false);
        return LockResult::Failed;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        say(busy);
        return busy ? LockResult::Busy : LockResult::Failed;
    }
    lock.Fd = fd;
    return LockResult::Held;
}

}  // namespace rovan
