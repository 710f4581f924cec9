// Picture ids of the names the game keeps in strings (a sprite's picture,
// the bubble a flight carries, a booster's icon). Each such string is
// looked up in the art catalogue when it first holds a name; later frames
// only compare the name it holds with the one last seen there and reuse
// the id, so drawing does not look names up frame after frame. A name the
// catalogue lacks gives the fallback picture and is logged once (debug
// log).
//
// Keyed by the string's address: the game's strings belong to pooled nodes
// that live for the session. Comparing the held name keeps the id right
// even when a string is reused or replaced.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "assets/art/PictureId.h"

namespace hexpop {

class PictureCache {
public:
    // A cache that holds more strings than this starts again (the strings
    // of sessions gone).
    static constexpr std::size_t MAX_ENTRIES = 16384;

    PictureCache();

    // The picture `name` names in the catalogue.
    PictureId Of(const std::string& name);
    // The picture `resolve(name)` gives, asked only when `name` changed.
    template <class Resolve>
    PictureId Of(const std::string& name, Resolve&& resolve);

    // The catalogue's id of `name`; logs a name it lacks once.
    PictureId Find(std::string_view name);

private:
    struct Entry {
        std::string name;
        PictureId id;
    };
    Entry& Slot(const std::string& name, bool& fresh);

    std::unordered_map<const std::string*, Entry> m_Entries;
    std::unordered_set<std::string> m_Reported;
};

template <class Resolve>
PictureId PictureCache::Of(const std::string& name, Resolve&& resolve) {
    bool fresh = false;
    Entry& e = Slot(name, fresh);
    if (fresh) e.id = resolve(std::string_view(name));
    return e.id;
}

}  // namespace hexpop
