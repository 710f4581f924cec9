// A fresh folder under the system temp folder, removed with its contents when
// the object goes away.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace hexpop::test {

// Owns its folder alone. Copying is disabled because the destructor of a copy would remove the
// folder while the original still uses it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexpop-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why it gets the string's own
        // buffer. If it fails, m_Path stays empty and the destructor removes nothing.
        if (::mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports a failure without throwing, which a destructor must not
        // do.
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return (m_Path / name).string(); }

private:
    std::filesystem::path m_Path;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Creates missing parent folders first, as opening an output file does not.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace hexpop::test
