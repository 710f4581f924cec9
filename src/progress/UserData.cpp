/*
 * Turns the profile copy into JSON text and back. Both directions walk the record through
 * ForEachProfileField with a different visitor: a lambda that writes, or a FieldReader that looks
 * up keys. The reader remembers its first error, and FromJsonString turns that into nullopt, so a
 * half-filled record is not handed out.
 */
#include "progress/UserData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "progress/ProfileFields.h"

namespace hexpop {

namespace {

using Json = nlohmann::ordered_json;

bool ReadInt(const Json& value, int32_t& out) {
    // The unsigned test comes first because is_number_integer is also true for unsigned values,
    // and one above the int64 range would wrap in the signed branch. 2147483648 is refused here; a
    // fraction such as 3.0 matches neither branch.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    return false;
}

bool ReadList(const Json& value, std::vector<int32_t>& out) {
    if (!value.is_array()) return false;
    // Collected in a local list, so one bad element leaves `out` as it was.
    std::vector<int32_t> list;
    list.reserve(value.size());
    for (const Json& element : value) {
        int32_t v = 0;
        if (!ReadInt(element, v)) return false;
        list.push_back(v);
    }
    out = std::move(list);
    return true;
}

// Fills one record from a parsed object; stops at the first bad value.
class FieldReader {
public:
    explicit FieldReader(const Json& object) : m_Object(object) {}

    void operator()(const char* name, int32_t& field) {
        if (const Json* value = Find(name); value && !ReadInt(*value, field)) {
            Fail(name, "a 32-bit integer");
        }
    }
    void operator()(const char* name, std::vector<int32_t>& field) {
        if (const Json* value = Find(name); value && !ReadList(*value, field)) {
            Fail(name, "an array of 32-bit integers");
        }
    }
    void operator()(const char* name, std::optional<std::vector<int32_t>>& field) {
        const Json* value = Find(name);
        // A missing key leaves the optional empty, while an empty array gives a list that is
        // present with no elements.
        if (!value) return;
        std::vector<int32_t> list;
        if (ReadList(*value, list)) {
            field = std::move(list);
        } else {
            Fail(name, "an array of 32-bit integers");
        }
    }

    const std::string& Error() const { return m_Error; }

private:
    const Json* Find(const char* name) const {
        // After an error no further field is looked up, so the first message is the one kept.
        if (!m_Error.empty()) return nullptr;
        auto it = m_Object.find(name);
        return it == m_Object.end() ? nullptr : &*it;
    }
    void Fail(const char* name, const char* expected) { m_Error = std::string("\"") + name + "\" is not " + expected; }

    const Json& m_Object;
    std::string m_Error;
};

std::optional<UserData> Reject(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string UserData::ToJsonString() const {
    Json object = Json::object();
    auto write = [&object](const char* name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::optional<std::vector<int32_t>>>) {
            // An absent list writes no key at all; a null would be refused on reading.
            if (field) object[name] = *field;
        } else {
            object[name] = field;
        }
    };
    ForEachProfileField(write, *this);
    return object.dump();
}

std::optional<UserData> UserData::FromJsonString(const std::string& text, std::string* error) {
    try {
        const Json parsed = Json::parse(text);
        // Has to precede the reader: looking up a key in an array or number finds nothing, so such
        // text would pass as a record of defaults.
        if (!parsed.is_object()) return Reject(error, "the profile copy is not a JSON object");
        UserData data;
        FieldReader reader(parsed);
        ForEachProfileField(reader, data);
        if (!reader.Error().empty()) return Reject(error, reader.Error());
        return data;
    } catch (const std::exception& e) {
        return Reject(error, std::string("the profile copy is not valid JSON: ") + e.what());
    }
}

}  // namespace hexpop
