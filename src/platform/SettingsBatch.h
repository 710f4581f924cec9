// A group of settings writes that reach the store as one (a profile save,
// the lives and their refill time): SettingsStore::WriteBatch stores all of
// them or none, so a crash never leaves half of a save behind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

    // Each write reuses the buffers of the write that had its place before
    // a Clear, so a batch written again and again allocates nothing once
    // its keys and values have fit.
    void SetInt(std::string_view key, int32_t value) { Next(key).value = value; }
    void SetString(std::string_view key, std::string_view value) {
        Value& v = Next(key).value;
        if (auto* text = std::get_if<std::string>(&v)) text->assign(value);
        else v.emplace<std::string>(value);
    }
    void DeleteKey(std::string_view key) { Next(key).value = std::monostate{}; }
    // Empties the batch for reuse.
    void Clear() { m_Size = 0; }

    // In the order given; a later write of a key wins.
    std::span<const Write> Writes() const { return {m_Writes.data(), m_Size}; }
    bool Empty() const { return m_Size == 0; }

private:
    Write& Next(std::string_view key) {
        if (m_Size == m_Writes.size()) m_Writes.emplace_back();
        Write& w = m_Writes[m_Size++];
        w.key.assign(key);
        return w;
    }

    std::vector<Write> m_Writes;
    std::size_t m_Size = 0;
};

}  // namespace hexpop
