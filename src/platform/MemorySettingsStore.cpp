/*
 * Keeps settings in a map whose values are either a number or a text. Single writes and batches
 * alike go through Entry, which finds the key's value or adds one. Spare map nodes made by Reserve
 * or left by deleted keys are used first for new keys.
 */
#include "platform/MemorySettingsStore.h"

#include <utility>

namespace hexpop {

int32_t MemorySettingsStore::GetInt(const std::string& key, int32_t defaultValue) {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    // A key that holds a text reads as the default here; nothing is converted.
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

void MemorySettingsStore::SetInt(const std::string& key, int32_t value) { Entry(key) = value; }

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
    Value& entry = Entry(key);
    // Assigning into the held text keeps its room.
    if (std::string* text = std::get_if<std::string>(&entry)) {
        text->assign(value);
    } else {
        entry = value;
    }
}

bool MemorySettingsStore::HasKey(const std::string& key) { return m_Values.count(key) != 0; }

void MemorySettingsStore::DeleteKey(const std::string& key) {
    Values::node_type node = m_Values.extract(key);
    // Staying within the capacity keeps the vector from reallocating. A node that does not fit is
    // freed on return.
    if (node && m_Rooms.size() < m_Rooms.capacity()) m_Rooms.push_back(std::move(node));
}

void MemorySettingsStore::WriteBatch(const SettingsBatch& batch) {
    for (const SettingsBatch::Write& write : batch.Writes()) {
        if (const int32_t* value = std::get_if<int32_t>(&write.value)) {
            SetInt(write.key, *value);
        } else if (const std::string* text = std::get_if<std::string>(&write.value)) {
            SetString(write.key, *text);
        } else {
            // A write that holds neither a number nor a text is a deletion.
            DeleteKey(write.key);
        }
    }
}

void MemorySettingsStore::Reserve(std::size_t entries) {
    if (m_Rooms.size() >= entries) return;
    m_Rooms.reserve(entries);
    while (m_Rooms.size() < entries) {
        Values made;
        // A node handle can only come out of a map, so a temporary map makes each entry and gives
        // it up.
        auto it = made.try_emplace(std::string{}, std::string{}).first;
        std::get<std::string>(it->second).reserve(TEXT_ROOM);
        Values::node_type room = made.extract(it);
        // A key can be changed only while its node is outside a map.
        room.key().reserve(KEY_ROOM);
        m_Rooms.push_back(std::move(room));
    }
}

MemorySettingsStore::Value& MemorySettingsStore::Entry(const std::string& key) {
    auto it = m_Values.find(key);
    if (it != m_Values.end()) return it->second;
    if (m_Rooms.empty()) return m_Values[key];
    Values::node_type room = std::move(m_Rooms.back());
    m_Rooms.pop_back();
    // The room may still hold a deleted key's value, so callers must overwrite what they get back.
    // Assigning the key reuses its reserved characters.
    room.key().assign(key);
    return m_Values.insert(std::move(room)).position->second;
}

}  // namespace hexpop
