#pragma once

// The thin layer between the codecs and the disk.
//
// A file is always written whole: to a new file of a unique name in the same
// folder (created exclusively, so a link planted there is never followed),
// flushed to the disk, given the old file's permissions, then renamed over
// the old file, and the folder flushed so that the new name survives a crash.
// A crash or a full disk leaves either the old file or the new one, never a
// part of either. The temporary names are ".<name>.tmp.XXXXXX".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rovan {

// The whole file, or nothing when it cannot be read. Files larger than
// `limit` bytes are refused: no file of ours comes near it.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t limit = 64u << 20);
// False when any step fails; the old file is then as it was. A new file
// gets the permissions 0644 less the umask; a replaced one keeps its own.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);
// Creates a file that must not exist yet (no link followed), writes and
// flushes it. False when the name is taken or a step fails.
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes);

// Flushes a folder's entries (names created, renamed or removed) to the disk.
bool SyncFolder(const std::filesystem::path& folder);
// Creates the folder and the missing ones above it, each made durable in its
// parent. True when the folder exists afterwards.
bool CreateFolders(const std::filesystem::path& folder);
// Removes a file and makes the removal durable. True when it is gone.
bool RemoveFile(const std::filesystem::path& path);

// Whether a name is one of the temporary names `WriteWholeFile` uses.
bool IsTemporaryName(std::string_view name);
// Removes the temporary files a killed writer left in `folder`. Only safe
// while this process holds the data folder (see folder_lock.h).
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// Lines of a text, each ended by CR LF, a lone LF or a lone CR; the last line
// needs no end. The ends are not part of the lines.
std::vector<std::string_view> SplitLines(std::string_view bytes);
// The lines joined, each ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace rovan
