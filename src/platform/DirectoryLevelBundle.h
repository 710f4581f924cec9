// Level bundle over a folder of text files: the asset "name" is the file
// "name" or, failing that, "name.txt" under the folder. Names may hold '/' to
// reach subfolders ("Map/level_3"); absolute names and ".." never leave the
// folder. A missing folder is an empty bundle. Files are read on each lookup,
// so edits on disk show up at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/LevelBundle.h"

namespace hexpop {

class DirectoryLevelBundle final : public LevelBundle {
public:
    explicit DirectoryLevelBundle(std::filesystem::path folder);

    std::optional<std::string> GetText(const std::string& name) const override;
    // Every regular file under the folder, as a '/'-separated name relative
    // to it with a trailing ".txt" removed; sorted, without duplicates.
    std::vector<std::string> Names() const override;

    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    std::filesystem::path m_Folder;
};

}  // namespace hexpop
