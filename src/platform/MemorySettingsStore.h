// Settings store held in memory only: nothing survives the object. Used by
// tests and by programs that must not touch the player's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/SettingsStore.h"

namespace hexpop {

class MemorySettingsStore final : public SettingsStore {
public:
    // Room kept per new entry: a key of this many characters and a text of
    // this many is written into it without allocating.
    static constexpr std::size_t KEY_ROOM = 32;
    static constexpr std::size_t TEXT_ROOM = 256;

    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    // Nothing can fail in memory: the writes are applied in order.
    void WriteBatch(const SettingsBatch& batch) override;

    // Keeps room for `entries` new keys, so writing them allocates nothing
    // (the sim's analytics queue gains entries during play). A deleted
    // key's room is kept for a later new key, up to the room reserved.
    void Reserve(std::size_t entries);

private:
    using Value = std::variant<int32_t, std::string>;
    using Values = std::map<std::string, Value>;

    // The value of `key`, added (in a kept room when there is one) if new.
    Value& Entry(const std::string& key);

    Values m_Values;
    std::vector<Values::node_type> m_Rooms;
};

}  // namespace hexpop
