/*
 * Reads and writes bundles of texts as zip archives through libzip. For reading, Open turns away
 * paths that are not regular files and hands the opened archive to the bundle; ReadText then
 * locates an entry under m_Mutex, lets HeaderProblem judge it by its header alone, and only then
 * has Inflate unpack it. For writing, WriteZipBundle has BuildArchive finish the whole archive in
 * memory before ReplaceFile touches the disk, so a refused entry leaves an existing file as it
 * was. The reading helpers return their complaint as text, empty meaning none, and the callers put
 * the entry name or path in front.
 */
#include "platform/desktop/ZipLevelBundle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace hexpop {

namespace {

constexpr size_t kReadChunk = 16 * 1024;
constexpr zip_uint32_t kDeflateLevel = 9;
// 1980-01-01 00:00:00, the earliest DOS timestamp.
constexpr zip_uint16_t kFixedDosTime = 0;
// DOS dates pack years since 1980 from bit 9, the month from bit 5 and the day below that. Month
// and day count from 1, so the earliest valid date is 33, not 0.
constexpr zip_uint16_t kFixedDosDate = (0 << 9) | (1 << 5) | 1;

// Rounds down to whole MiB: 16777216 >> 20 gives "16 MiB".
std::string MebiBytes(uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Serves only the refusal message; a method not listed is shown by number, so 97 gives "method
// 97".
std::string MethodName(zip_uint16_t method) {
    switch (method) {
        case 1: return "Shrink";
        case 6: return "Implode";
        case 9: return "Deflate64";
        case 12: return "bzip2";
        case 14: return "LZMA";
        case 93: return "Zstandard";
        case 95: return "xz";
        case 98: return "PPMd";
        default: return "method " + std::to_string(method);
    }
}

// What the entry's header makes unreadable, or empty when it can be read.
std::string HeaderProblem(const zip_stat_t& stat) {
    // libzip fills a field of stat only when its bit in valid is set, so each test checks the bit
    // before it trusts the value.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) return "is encrypted";
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE) {
        return "is compressed with " + MethodName(stat.comp_method) + "; only stored and deflated entries are read";
    }
    // Exactly 16777216 bytes still pass; 16777217 are refused. Inflate relies on this bound when
    // it reserves memory.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > ZipLevelBundle::MAX_ENTRY_BYTES) {
        return "declares " + std::to_string(stat.size) + " bytes, more than the " +
               MebiBytes(ZipLevelBundle::MAX_ENTRY_BYTES) + " an entry may hold";
    }
    return {};
}

// Why `path` cannot be a bundle before it is opened: a folder or a FIFO
// would give libzip's "Operation not supported", and opening a FIFO could
// block.
std::string PathProblem(const std::string& path) {
    // status() follows symbolic links, so a link to a regular file is accepted. The not_found test
    // comes before ec, which can be set for a missing file too.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return "no such file";
    if (ec) return ec.message();
    if (status.type() == std::filesystem::file_type::directory) return "a folder, not a zip archive";
    if (status.type() != std::filesystem::file_type::regular) {
        return status.type() == std::filesystem::file_type::fifo ? "a FIFO, not a zip archive"
                                                                 : "not a regular file, not a zip archive";
    }
    return {};
}

// Reads the opened entry into `text`, never holding more than
// MAX_ENTRY_BYTES; returns what is wrong with the entry, or empty.
std::string Inflate(zip_file_t* file, const zip_stat_t& stat, std::string& text) {
    // HeaderProblem has already capped this size, so a header cannot make the reserve larger than
    // MAX_ENTRY_BYTES.
    if (stat.valid & ZIP_STAT_SIZE) text.reserve(stat.size);
    char chunk[kReadChunk];
    // Reading to the end (a zero-length read) is what makes libzip verify
    // the entry's checksum.
    for (;;) {
        const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
        if (n < 0) return "is damaged: " + std::string(zip_file_strerror(file));
        if (n == 0) break;
        // Tested before the append, so text itself never passes the limit; at most one extra chunk
        // sits on the stack.
        if (text.size() + static_cast<uint64_t>(n) > ZipLevelBundle::MAX_ENTRY_BYTES) {
            return "inflates to more than the " + MebiBytes(ZipLevelBundle::MAX_ENTRY_BYTES) +
                   " an entry may hold; reading stopped there";
        }
        text.append(chunk, static_cast<size_t>(n));
    }
    if ((stat.valid & ZIP_STAT_SIZE) && text.size() != stat.size) {
        return "holds " + std::to_string(text.size()) + " bytes where its header says " + std::to_string(stat.size);
    }
    return {};
}

// The message belongs to the error object, so it is copied into a string before zip_error_fini
// releases it.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Gives up one reference; libzip destroys the source when the last one goes.
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// Builds the archive in memory and returns its bytes.
bool BuildArchive(const std::vector<std::pair<std::string, std::string>>& entries, std::string* bytes,
                  std::string* error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    if (!buffer) {
        *error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    // The archive takes a reference on close; keep ours to read the result.
    zip_source_keep(buffer.get());
    // From here the archive owns the extra reference, and zip_close or zip_discard drops it. If
    // opening fails nobody took it, which is why that branch frees it by hand and leaves the other
    // to buffer.
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zipError);
    if (!archive) {
        *error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        zip_source_free(buffer.get());
        return false;
    }
    zip_error_fini(&zipError);

    // The message lives inside the archive, so it must be read before zip_discard frees it.
    auto abandon = [&](const std::string& what) {
        *error = what + ": " + zip_strerror(archive);
        zip_discard(archive);
        return false;
    };
    std::unordered_set<std::string> seen;
    for (const auto& [name, text] : entries) {
        if (name.empty()) {
            zip_discard(archive);
            *error = "entry with an empty name";
            return false;
        }
        if (!seen.insert(name).second) {
            zip_discard(archive);
            *error = "duplicate entry " + name;
            return false;
        }
        // The last argument 0 tells libzip not to take over the memory. It keeps only a pointer to
        // text, so entries must stay alive and unchanged until zip_close has read them.
        zip_source_t* data = zip_source_buffer(archive, text.data(), text.size(), 0);
        if (!data) return abandon("cannot add " + name);
        // On success the archive owns data; on failure it is still ours and has to be freed before
        // giving up.
        zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            return abandon("cannot add " + name);
        }
        auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
            zip_file_set_dostime(archive, at, kFixedDosTime, kFixedDosDate, 0) != 0) {
            return abandon("cannot set up " + name);
        }
    }
    // Compression happens here, not when entries are added. A successful close frees the archive;
    // after a failed one it still exists, so abandon may use and discard it.
    if (zip_close(archive) != 0) return abandon("cannot finish archive");

    bytes->clear();
    if (entries.empty()) {
        // libzip leaves nothing for an archive without entries; write the
        // lone end-of-central-directory record that makes an empty zip.
        static const char kEmptyZip[22] = {'P', 'K', 5, 6};
        bytes->assign(kEmptyZip, sizeof kEmptyZip);
        return true;
    }
    // The closed archive has left its bytes in buffer, which our kept reference holds open for
    // reading.
    zip_stat_t stat;
    if (zip_source_stat(buffer.get(), &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        zip_source_open(buffer.get()) != 0) {
        *error = "cannot read the built archive";
        return false;
    }
    bytes->resize(stat.size);
    zip_int64_t got = zip_source_read(buffer.get(), bytes->data(), stat.size);
    zip_source_close(buffer.get());
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
        *error = "cannot read the built archive";
        return false;
    }
    return true;
}

// write() may take only part of the data: if 4 of 10 bytes go out, the next round starts at offset
// 4. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Replaces path with bytes: write a temporary sibling, sync it, rename it
// over path, then sync the folder so the rename itself is durable.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            *error = "cannot create folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    // The temporary file sits beside the target because rename() replaces a file atomically only
    // within one filesystem. mkstemp fills in the X's in place, so temp then holds the real name.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        *error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const std::string& what) {
        *error = what + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    // mkstemp creates the file readable by its owner only; the finished bundle is to be readable
    // by others too.
    if (::fchmod(fd, 0644) != 0) return fail("cannot set mode of " + temp);
    if (!WriteAll(fd, bytes)) return fail("cannot write " + temp);
    // Synced before the rename, or a crash could leave the new name pointing at incomplete data.
    if (::fsync(fd) != 0) return fail("cannot sync " + temp);
    int closed = ::close(fd);
    // The descriptor is gone even if close reported an error; -1 keeps fail from closing it a
    // second time.
    fd = -1;
    if (closed != 0) return fail("cannot close " + temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename " + temp + " to " + path);

    // The new file is already in place, so failing to open the folder does not turn the result
    // into an error.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

// Discarding closes the archive without writing anything back.
void ZipLevelBundle::ArchiveCloser::operator()(zip* archive) const { zip_discard(archive); }

ZipLevelBundle::ZipLevelBundle(std::unique_ptr<zip, ArchiveCloser> archive) : m_Archive(std::move(archive)) {}

ZipLevelBundle::~ZipLevelBundle() = default;

std::unique_ptr<ZipLevelBundle> ZipLevelBundle::Open(const std::string& path, std::string* error) {
    if (const std::string problem = PathProblem(path); !problem.empty()) {
        if (error) *error = "level bundle " + path + ": " + problem;
        return nullptr;
    }
    int code = 0;
    std::unique_ptr<zip, ArchiveCloser> archive(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (!archive) {
        if (error) *error = "level bundle " + path + ": " + ZipErrorText(code);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ZipLevelBundle>(new ZipLevelBundle(std::move(archive)));
}

std::optional<uint64_t> ZipLevelBundle::Locate(const std::string& name) const {
    // A trailing slash marks a folder entry in a zip, which has no text to give.
    if (name.empty() || name.back() == '/') return std::nullopt;
    // libzip's own table of names finds the first entry of a name.
    const zip_int64_t index = zip_name_locate(m_Archive.get(), name.c_str(), 0);
    if (index < 0) return std::nullopt;
    return static_cast<zip_uint64_t>(index);
}

std::optional<std::string> ZipLevelBundle::GetText(const std::string& name) const { return ReadText(name).text; }

BundleText ZipLevelBundle::ReadText(const std::string& name) const {
    auto refuse = [&name](const std::string& why) { return BundleText{std::nullopt, "entry \"" + name + "\" " + why}; };
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::optional<uint64_t> index = Locate(name);
    // A missing entry gives neither text nor problem, which lets the caller tell it from an entry
    // that exists but cannot be read.
    if (!index) return {};
    zip_stat_t stat;
    if (zip_stat_index(m_Archive.get(), *index, 0, &stat) != 0) {
        return refuse("cannot be read: " + std::string(zip_strerror(m_Archive.get())));
    }
    if (const std::string problem = HeaderProblem(stat); !problem.empty()) return refuse(problem);
    zip_file_t* file = zip_fopen_index(m_Archive.get(), *index, 0);
    if (!file) return refuse("cannot be read: " + std::string(zip_strerror(m_Archive.get())));
    std::string text;
    const std::string problem = Inflate(file, stat, text);
    // Closed before problem is examined, so both outcomes release the file; problem already holds
    // its own copy of libzip's message.
    zip_fclose(file);
    if (!problem.empty()) return refuse(problem);
    return {std::move(text), {}};
}

std::vector<std::string> ZipLevelBundle::Names() const {
    // Held across the whole loop because Locate expects the lock and does not take it itself.
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(m_Archive.get(), 0);
    // An entry is listed only if its name locates back to its own index. For a, b, a the last one
    // finds 0 rather than 2 and is skipped; a folder finds nothing, which never equals i.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(m_Archive.get(), static_cast<zip_uint64_t>(i), 0);
        // With duplicate names the first entry wins, as zip readers agree.
        if (name && Locate(name) == static_cast<zip_uint64_t>(i)) names.emplace_back(name);
    }
    return names;
}

bool WriteZipBundle(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                    std::string* error) {
    std::string message;
    std::string bytes;
    // ReplaceFile runs only if the archive was built completely.
    if (!BuildArchive(entries, &bytes, &message) || !ReplaceFile(path, bytes, &message)) {
        if (error) *error = "level bundle " + path + ": " + message;
        return false;
    }
    return true;
}

}  // namespace hexpop
