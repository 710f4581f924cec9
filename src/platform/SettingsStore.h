// Persistent key-value store of integers and strings (the player's progress
// and switches). Reads of a missing key return the caller's default; writes
// are durable when the call returns. Integers and strings live in separate
// namespaces of keys only by convention: a key holds one value, and reading it
// with the other type yields the default.
#pragma once

#include <cstdint>
#include <string>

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
};

}  // namespace hexpop
