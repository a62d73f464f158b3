#pragma once

// The thin layer between the codecs and the disk.
//
// A file is always written whole: to "<name>.tmp" in the same folder, flushed
// to the disk, then renamed over the old file. A crash or a full disk leaves
// either the old file or the new one, never a part of either.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rovan {

// The whole file, or nothing when it cannot be read. Files larger than
// `limit` bytes are refused: no file of ours comes near it.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t limit = 64u << 20);
// False when any step fails; the old file is then as it was.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Lines of a text, each ended by CR LF, a lone LF or a lone CR; the last line
// needs no end. The ends are not part of the lines.
std::vector<std::string_view> SplitLines(std::string_view bytes);
// The lines joined, each ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace rovan
