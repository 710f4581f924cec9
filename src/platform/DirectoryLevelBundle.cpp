/*
 * Looks up text assets by name in a folder on disk. A lookup vets the name, then tries the file of
 * exactly that name and after it the same name with the suffix added. Listing walks the whole tree
 * and strips that suffix again, so a listed name can be handed back to a lookup.
 */
#include "platform/DirectoryLevelBundle.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace hexpop {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTextSuffix = ".txt";

// A name is usable when it is relative and stays inside the folder.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    fs::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // The check goes by path component, so "a..b" passes while "Map/../x" is refused.
    for (const fs::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> ReadRegularFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

DirectoryLevelBundle::DirectoryLevelBundle(fs::path folder) : m_Folder(std::move(folder)) {}

std::optional<std::string> DirectoryLevelBundle::GetText(const std::string& name) const {
    if (!IsSafeName(name)) return std::nullopt;
    if (auto text = ReadRegularFile(m_Folder / name)) return text;
    return ReadRegularFile(m_Folder / (name + kTextSuffix));
}

std::vector<std::string> DirectoryLevelBundle::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::recursive_directory_iterator it(m_Folder, fs::directory_options::skip_permission_denied, ec);
    const fs::recursive_directory_iterator end;
    const std::string suffix = kTextSuffix;
    // A missing folder sets ec at construction, so the loop never starts. An error while stepping
    // ends the walk with the names found so far.
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().lexically_relative(m_Folder).generic_string();
        // A file called just ".txt" keeps its name, since stripping it would leave an empty name
        // that GetText refuses.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            name.resize(name.size() - suffix.size());
        }
        names.push_back(std::move(name));
    }
    // "a" and "a.txt" both give "a". Sorting brings them together, as unique drops neighbours
    // only.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace hexpop
