/*
 * POSIX helpers for the store's files. Whole files are read up to a size limit. Files are replaced
 * so that a crash leaves either the old or the new content: a temporary is created in the same
 * folder, filled, synced, renamed over the target, and then the folder is synced.
 * RemoveStaleTemporaries deletes temporaries that a killed writer left behind, recognising them by
 * the name pattern CreateTemporary produces. Lines are split on CR LF, CR or LF, and joined with
 * CR LF.
 */
#include "store/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace rovan {

namespace {

constexpr std::string_view TemporaryMark = ".tmp.";
constexpr std::size_t RandomLetters = 6;  // the "XXXXXX" of mkostemp

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// write may take fewer bytes than asked, so the loop continues from where it stopped. EINTR is
// retried, and a zero-byte write counts as failure so the loop cannot spin forever.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t limit) {
    std::error_code error;
    // A missing file or a non-regular file, such as a folder, gives nullopt.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > limit) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // The buffer is shortened if the file shrank between its size check and the read.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Syncing the directory makes its entries durable, such as a new or renamed name.
bool SyncFolder(const std::filesystem::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

namespace {

// Creates a file of a fresh name "<folder>/.<name>.tmp.XXXXXX" exclusively:
// an existing file or link of that name is never opened, so nothing outside
// the folder can be written through it. The kernel applies the umask to 0644.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> counter{0};
    // The seed mixes the process id with the clock, and the counter changes on every attempt, so
    // concurrent writers pick different names.
    const std::uint64_t seed = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Example: "data/Rovan4.clb" gives "data/.Rovan4.clb.tmp." followed by six letters.
    const std::string base = (FolderOf(path) / ("." + path.filename().string())).string() + std::string(TemporaryMark);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t x = seed + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
        std::string name = base;
        // Each letter is the mixed value modulo the 62 letters of the table; its terminating NUL
        // is excluded by the minus one.
        for (std::size_t k = 0; k < RandomLetters; ++k) {
            x ^= x >> 29;
            x *= 0xBF58476D1CE4E5B9ull;
            x ^= x >> 32;
            name += Letters[x % (sizeof Letters - 1)];
        }
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            temporary = name;
            return fd;
        }
        // Only a name collision is retried, up to 100 times; any other error fails at once.
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) return false;
    bool ok = true;
    // The replaced file keeps its permissions: a club its owner made private
    // stays private.
    struct stat old {};
    // lstat does not follow a link, so only a regular file's mode is copied. With no old file, the
    // temporary keeps its creation mode.
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 0777) == 0;
    ok = ok && WriteAll(fd, bytes);
    // The data must be on the disk before the name points at it.
    if (ok && ::fsync(fd) != 0) ok = false;
    // close runs even after a failure, and a failing close fails the write.
    if (::close(fd) != 0) ok = false;
    // The temporary sits in the same folder, so rename replaces the target atomically.
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here no longer loses anything.
    SyncFolder(FolderOf(path));
    return true;
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes) {
    // Fails when the path exists already. The unlink below removes only a file this call created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(path.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool CreateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::path parent = folder;
    // A trailing separator is dropped first, so "a/b/" climbs to "a".
    if (!parent.has_filename()) parent = parent.parent_path();
    parent = parent.parent_path();
    if (!parent.empty() && !CreateFolders(parent)) return false;
    // EEXIST is tolerated in case the folder appeared meanwhile. The check below rejects a plain
    // file of that name.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (!std::filesystem::is_directory(folder, error)) return false;
    SyncFolder(parent.empty() ? std::filesystem::path(".") : parent);
    return true;
}

bool RemoveFile(const std::filesystem::path& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    SyncFolder(FolderOf(path));
    return true;
}

bool IsTemporaryName(std::string_view name) {
    // Example: ".Rovan4.clb.tmp.Ab12Cd" has ".tmp." just before its last six characters. The
    // shortest match is 12 characters long.
    if (name.size() < 1 + TemporaryMark.size() + RandomLetters || name[0] != '.') return false;
    return name.substr(name.size() - RandomLetters - TemporaryMark.size(), TemporaryMark.size()) == TemporaryMark;
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    bool removed = false;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Only temporary names are removed, so the folder's real files and others' files stay.
        if (!IsTemporaryName(it->path().filename().string())) continue;
        if (::unlink(it->path().c_str()) == 0) removed = true;
    }
    if (removed) SyncFolder(folder);
}

// Example: "a\r\nb\nc" gives "a", "b", "c", and "a\n\nb" keeps the empty middle line. A final line
// break adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// Every line, the last included, ends in CR LF, as the club file format requires.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace rovan
