// A group of settings writes that reach the store as one (a profile save,
// the lives and their refill time): SettingsStore::WriteBatch stores all of
// them or none, so a crash never leaves half of a save behind.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace hexpop {

class SettingsBatch {
public:
    // What a write leaves under its key: nothing (deleted), an integer or a
    // string.
    using Value = std::variant<std::monostate, int32_t, std::string>;
    struct Write {
        std::string key;
        Value value;
    };

    void SetInt(std::string key, int32_t value) { m_Writes.push_back({std::move(key), value}); }
    void SetString(std::string key, std::string value) { m_Writes.push_back({std::move(key), std::move(value)}); }
    void DeleteKey(std::string key) { m_Writes.push_back({std::move(key), std::monostate{}}); }

    // In the order given; a later write of a key wins.
    const std::vector<Write>& Writes() const { return m_Writes; }
    bool Empty() const { return m_Writes.empty(); }

private:
    std::vector<Write> m_Writes;
};

}  // namespace hexpop
