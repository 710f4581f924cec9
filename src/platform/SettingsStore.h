// Persistent key-value store of integers and strings (the player's progress
// and switches). Reads of a missing key return the caller's default; writes
// are durable when the call returns. Integers and strings live in separate
// namespaces of keys only by convention: a key holds one value, and reading it
// with the other type yields the default.
//
// A store that cannot save right now (read-only file, another program
// holding its lock, full disk) keeps what it could not store, retries it
// with the next write or RetrySave(), and says why in SaveProblem(); reads
// go on giving what the store holds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/SettingsBatch.h"

namespace hexpop {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every write of the batch, in order, as one: all of them are stored or
    // none is, also across a crash.
    virtual void WriteBatch(const SettingsBatch& batch) = 0;

    // Why writes are waiting to be stored, or empty when everything written
    // is stored.
    virtual std::string SaveProblem() const { return {}; }
    // Tries again to store the writes that are waiting.
    virtual void RetrySave() {}
};

}  // namespace hexpop
