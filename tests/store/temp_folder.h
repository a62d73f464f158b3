#pragma once

// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "store/file_io.h"

namespace rovan::testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        Path = std::filesystem::temp_directory_path() /
               ("rovan-store-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     error);
        std::filesystem::remove_all(Path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path Path;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    return ReadWholeFile(path).value_or(std::string("<missing>"));
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Permission bits do not stop the superuser from writing.
inline bool RunningAsRoot() { return ::geteuid() == 0; }

}  // namespace rovan::testing
