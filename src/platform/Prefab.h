// A template that pools clone: a name and a factory that makes a fresh,
// configured node in a scene.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Node.h"

namespace hexpop {

struct Prefab {
    std::string name;
    std::function<std::unique_ptr<Node>(Scene&)> make;
    Scene* scene = nullptr;

    explicit operator bool() const { return make && scene; }

    template <class T, class... Args>
    static Prefab Of(Scene& scene, std::string name, Args... args) {
        return Prefab{name, [args...](Scene& s) { return std::make_unique<T>(s, args...); }, &scene};
    }
};

}  // namespace hexpop
