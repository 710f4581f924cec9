// Name-keyed pools of scene nodes. Gameplay code makes and removes visible
// objects only through these: Spawn takes a parked instance (or clones the
// template when none is parked), Despawn parks it again. Instances are
// never freed during play, so a reference to one stays valid; compare
// Node::Generation to know whether it is still the same placement.
// Main thread only. The pools are process-wide, like the game manager that
// fills them; Reset empties them (between tests, or before a scene dies).
//
// A pool's instances either belong to the level in play (board objects,
// shooter bubbles, the effects of play) or outlive it (the game manager's
// reward flyers, which credit what they carry when they arrive). Starting a
// level parks everything of the first kind, which stops the sequences and
// tweens of the last level's objects wherever they were.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Prefab.h"

namespace hexpop {

enum class PoolScope { Level, Session };

// A pool named once and looked up again only when the set of pools has
// changed since (a pool made, or Reset), so a caller that asks every frame
// hashes no name.
struct PoolRef {
    explicit PoolRef(std::string poolName = {}) : name(std::move(poolName)) {}
    std::string name;
    void* pool = nullptr;  // null: no pool of that name
    uint64_t epoch = ~0ull;
};

class SimplePool {
public:
    // Makes sure pool `name` exists and holds at least `qty` parked
    // instances. An existing pool keeps its template and its scope.
    static void Preload(const Prefab& prefab, int qty, const std::string& name, PoolScope scope = PoolScope::Level);
    // Makes parked instances until pool `name` has made `qty` in all, so
    // spawning that many at once allocates nothing. They are spawned after
    // the instances parked now, in the order they were made. Nothing
    // happens without a pool of that name.
    static void Reserve(const std::string& name, int qty);
    // An active instance of pool `name` at `pos` with rotation `rot`; its
    // parent is unchanged. Null (and an error in the debug log) when no
    // pool of that name was preloaded.
    static Node* Spawn(const std::string& name, Vec3 pos, float rot = 0);
    // Parks an instance in its pool; one no pool made is destroyed. An
    // instance already parked is not parked twice.
    static void Despawn(Node* obj);
    static int GetInactiveCount(const std::string& name);
    // Parks every instance out of the pools of `scope`, each pool's in the
    // order the pool made them.
    static void DespawnAll(PoolScope scope);

    // Instances a pool has made, and the most that were out at once.
    static int GetCreatedCount(const std::string& name);
    static int GetPeakActive(const std::string& name);
    static bool HasPool(const std::string& name);
    // Instances out of the pool now (spawned and not yet despawned).
    static int GetActiveCount(const std::string& name);
    // Those instances, in the order the pool made them (tools and tests).
    static std::vector<Node*> GetActiveInstances(const std::string& name);
    // The same written into `out` (emptied first), so a caller that asks
    // every frame reuses its storage (the renderer).
    static void GetActiveInstances(const std::string& name, std::vector<Node*>& out);
    // The same two through a reference that remembers its pool.
    static int GetActiveCount(PoolRef& ref);
    static void GetActiveInstances(PoolRef& ref, std::vector<Node*>& out);
    static void Reset();

private:
    struct Pool;
    static std::unordered_map<std::string, std::unique_ptr<Pool>>& Pools();
    static Pool* Resolve(PoolRef& ref);
    static void ActiveOf(const Pool& pool, std::vector<Node*>& out);
    static inline uint64_t s_Epoch = 0;
};

}  // namespace hexpop
