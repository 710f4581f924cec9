// Read-only bundle of named text assets (the level layouts "level_N").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hexpop {

class LevelBundle {
public:
    virtual ~LevelBundle() = default;
    // Text of the asset of that name, or nullopt when the bundle has none.
    virtual std::optional<std::string> GetText(const std::string& name) const = 0;
    virtual std::vector<std::string> Names() const = 0;
};

}  // namespace hexpop
