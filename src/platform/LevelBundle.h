// Read-only bundle of named text assets (the level layouts "level_N").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hexpop {

// An asset as read: its text, or why an asset of that name exists but
// cannot be read (empty when there simply is none).
struct BundleText {
    std::optional<std::string> text;
    std::string problem;
};

class LevelBundle {
public:
    virtual ~LevelBundle() = default;
    // Text of the asset of that name, or nullopt when the bundle has none
    // or cannot read it.
    virtual std::optional<std::string> GetText(const std::string& name) const = 0;
    // As GetText, saying what is wrong with an asset that cannot be read.
    // Bundles that cannot tell report no problem.
    virtual BundleText ReadText(const std::string& name) const { return {GetText(name), {}}; }
    virtual std::vector<std::string> Names() const = 0;
};

}  // namespace hexpop
