// Level bundle read from one zip archive (the bundle "maps"). The archive is
// opened once, read-only; each lookup finds the entry by its exact name in
// libzip's table of the archive's names (no second index is kept) and
// inflates it. Lookups may come from several threads.
//
// Only stored and deflated, unencrypted entries of at most MAX_ENTRY_BYTES
// are read. An entry whose header declares more is refused before it is
// inflated, and one that inflates past the limit (a zip bomb) is refused
// as soon as it passes it; ReadText names the entry and what is wrong with
// it (also a bad checksum, or a size that differs from its header's).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/LevelBundle.h"

struct zip;

namespace hexpop {

class ZipLevelBundle final : public LevelBundle {
public:
    // Far above any level text (the largest are a few tens of KiB).
    static constexpr uint64_t MAX_ENTRY_BYTES = 16u << 20;

    // Null with a message in *error (when given) if the file is missing, is
    // a folder or anything else than a regular file, or is not a readable
    // zip archive.
    static std::unique_ptr<ZipLevelBundle> Open(const std::string& path, std::string* error);

    ~ZipLevelBundle() override;
    ZipLevelBundle(const ZipLevelBundle&) = delete;
    ZipLevelBundle& operator=(const ZipLevelBundle&) = delete;

    // Nullopt also when the entry cannot be read (see ReadText).
    std::optional<std::string> GetText(const std::string& name) const override;
    BundleText ReadText(const std::string& name) const override;
    // Names of the file entries in archive order; folder entries are left out.
    std::vector<std::string> Names() const override;

private:
    struct ArchiveCloser {
        void operator()(zip* archive) const;
    };

    explicit ZipLevelBundle(std::unique_ptr<zip, ArchiveCloser> archive);
    // The index of the first file entry named `name` (not a folder); the
    // caller holds m_Mutex.
    std::optional<uint64_t> Locate(const std::string& name) const;

    std::unique_ptr<zip, ArchiveCloser> m_Archive;
    mutable std::mutex m_Mutex;
};

// Writes the entries, in order and deflated, as a zip archive at path. The
// output depends only on the entries (fixed timestamps), and it replaces path
// atomically: a temporary file in the same folder is synced, then renamed.
// Missing parent folders are created. Duplicate or empty names are refused.
bool WriteZipBundle(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                    std::string* error);

}  // namespace hexpop
