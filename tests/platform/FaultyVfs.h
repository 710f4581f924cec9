// A SQLite file layer for tests that plays the faults of a real machine on
// top of the normal one: database files opened read-only (as for a file
// without write permission, which root would otherwise ignore) or writes
// refused with a full disk. While an instance lives it is SQLite's default,
// so stores opened meanwhile go through it.
#pragma once

#include <sqlite3.h>

namespace hexpop::test {

class FaultyVfs {
public:
    FaultyVfs() {
        s_Real = sqlite3_vfs_find(nullptr);
        m_Vfs = *s_Real;
        m_Vfs.zName = "hexpop-faulty";
        m_Vfs.szOsFile = static_cast<int>(sizeof(File)) + s_Real->szOsFile;
        m_Vfs.xOpen = &Open;
        m_Vfs.pNext = nullptr;
        sqlite3_vfs_register(&m_Vfs, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&m_Vfs);
        s_ReadOnly = s_DiskFull = false;
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Database files opened from now on are read-only.
    void SetReadOnly(bool on) { s_ReadOnly = on; }
    // Every write from now on fails as on a full disk.
    void SetDiskFull(bool on) { s_DiskFull = on; }

private:
    // The real file follows this header in the same block.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->base.pMethods = nullptr;
        if (s_ReadOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = s_Real->xOpen(s_Real, name, file->real, flags, outFlags);
        // Every file of the unix layer has methods of the same version.
        if (file->real->pMethods) {
            static const sqlite3_io_methods methods = MakeMethods(file->real->pMethods);
            file->base.pMethods = &methods;
        }
        return rc;
    }

    static sqlite3_io_methods MakeMethods(const sqlite3_io_methods* real) {
        sqlite3_io_methods m = *real;
        m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), b, n, at);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            return s_DiskFull ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, at);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); };
        m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
        m.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
        m.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
        m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int drop) { return Real(f)->pMethods->xShmUnmap(Real(f), drop); };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), at, n, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), at, p);
        };
        return m;
    }

    sqlite3_vfs m_Vfs{};
    static inline sqlite3_vfs* s_Real = nullptr;
    static inline bool s_ReadOnly = false;
    static inline bool s_DiskFull = false;
};

}  // namespace hexpop::test
