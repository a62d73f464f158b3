#include "store/data_folder.h"

#include "store/file_io.h"

namespace rovan {

std::filesystem::path UserFilePath(const std::filesystem::path& dataFolder) {
    std::filesystem::path folder = dataFolder;
    if (!folder.has_filename()) folder = folder.parent_path();  // "dir/" names "dir"
    return folder.parent_path() / "VokUser.vok";
}

bool InstallDataFolder(const std::filesystem::path& dataFolder, StoreMessage* message) {
    std::error_code error;
    // An empty folder holds nothing to lose: something made it before the
    // first start got to install, so the installation still happens.
    if (std::filesystem::exists(dataFolder, error) &&
        !(std::filesystem::is_directory(dataFolder, error) && std::filesystem::is_empty(dataFolder, error)))
        return false;
    // The folder is filled under another name and renamed into place (over
    // an empty one), so an interrupted installation never leaves a data
    // folder without its clubs.
    std::filesystem::path folder = dataFolder;
    if (!folder.has_filename()) folder = folder.parent_path();
    std::filesystem::path staging = folder;
    staging += ".install";
    std::filesystem::remove_all(staging, error);
    bool ok = std::filesystem::create_directories(staging, error);
    const std::string fresh = FormatClubFile(NewClubFile());
    ok = ok && WriteWholeFile(ClubFilePath(staging, false), fresh) &&
         WriteWholeFile(ClubFilePath(staging, true), fresh);
    if (ok) {
        std::filesystem::rename(staging, folder, error);
        ok = !error;
    }
    if (!ok) {
        std::filesystem::remove_all(staging, error);
        if (message) *message = StoreMessage::Word(WordDiskWriteError);
    }
    return ok;
}

ClubStartup CheckClubFiles(const std::filesystem::path& dataFolder) {
    ClubStartup startup;
    ClubCheck* const checks[] = {&startup.Local, &startup.Net};
    bool attributesBad = false;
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
                [[fallthrough]];
            case ClubCheckResult::Ok:
                startup.DistributionLabel = check.Club.DistributionLabel();
                startup.StartInRussian = check.Club.StartsInRussian();
                break;
        }
    }
    startup.ClubWritable = !attributesBad;
    return startup;
}

}  // namespace rovan
