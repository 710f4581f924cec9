/*
 * Resolves names held in strings to picture ids: Of asks Slot for the string's entry and calls the
 * resolver only when Slot reports it fresh.
 */
#include "view/PictureCache.h"

#include "assets/art/ArtSynth.h"
#include "core/DebugLog.h"

namespace hexpop {

PictureCache::PictureCache() { m_Entries.reserve(1024); }

PictureId PictureCache::Of(const std::string& name) {
    return Of(name, [this](std::string_view n) { return Find(n); });
}

PictureId PictureCache::Find(std::string_view name) {
    const PictureId id = ArtSynth::Id(name);
    if (id == ArtSynth::Fallback() && DebugLog::Enabled() && m_Reported.emplace(name).second)
        DebugLog::LogWarning("view: no picture named \"", name, "\"");
    return id;
}

PictureCache::Entry& PictureCache::Slot(const std::string& name, bool& fresh) {
    // Clearing invalidates every Entry reference, so a resolver must not call back into the cache
    // while Of holds one.
    if (m_Entries.size() >= MAX_ENTRIES && !m_Entries.contains(&name)) m_Entries.clear();
    auto [it, inserted] = m_Entries.try_emplace(&name);
    Entry& e = it->second;
    // A new entry counts as fresh even when the name is empty and so equal to its own, otherwise
    // its id would never be set.
    fresh = inserted || e.name != name;
    if (fresh) e.name = name;
    return e;
}

}  // namespace hexpop
