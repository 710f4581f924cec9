/*
 * Reuses nodes through named pools kept in one process-wide map. Spawn takes the most recently
 * parked node or clones the prefab, and Despawn deactivates a node and parks it again; a tag on
 * each node names its pool and says whether it is parked. Pools keep their instances allocated
 * until Reset. A PoolRef caches its lookup and is refreshed when s_Epoch has moved, which happens
 * whenever a pool is added or all are dropped.
 */
#include "platform/SimplePool.h"

#include <algorithm>
#include <deque>

#include "core/DebugLog.h"
#include "platform/Scene.h"

namespace hexpop {

// instances owns the nodes, while inactive only points at parked ones, so taking a node off the
// stack never frees it.
struct SimplePool::Pool {
    struct Tag : PoolMember {
        bool parked = false;
    };

    Prefab prefab;
    std::string name;
    PoolScope scope = PoolScope::Level;
    std::vector<Node*> inactive;  // last in, first out
    std::vector<std::unique_ptr<Node>> instances;
    std::deque<Tag> members;  // in place: nodes point at theirs
    int nextId = 1;
    int active = 0;
    int peakActive = 0;

    Node* Clone(Vec3 pos, float rot) {
        std::unique_ptr<Node> node = prefab.make(*prefab.scene);
        node->SetName(prefab.name + " (" + std::to_string(nextId) + ")");
        ++nextId;
        Tag& tag = members.emplace_back();
        tag.myPool = name;
        tag.pool = this;
        node->SetPoolMember(&tag);
        node->SetPosition(pos);
        node->SetLocalRotation(rot);
        instances.push_back(std::move(node));
        return instances.back().get();
    }

    Node* Spawn(Vec3 pos, float rot) {
        Node* n = nullptr;
        while (!inactive.empty() && !n) {
            n = inactive.back();
            inactive.pop_back();
            static_cast<Tag*>(n->GetPoolMember())->parked = false;
            // A destroyed instance leaves the stack but stays allocated: the
            // scene may still list it for its end-of-frame pass.
            if (n->IsDestroyed()) n = nullptr;
        }
        if (!n) n = Clone(pos, rot);
        // Placed before activation, so code run by SetActive already sees the new position and
        // rotation.
        n->SetPosition(pos);
        n->SetLocalRotation(rot);
        n->SetActive(true);
        peakActive = std::max(peakActive, ++active);
        return n;
    }

    // New instances go under the parked ones, next-made on top, so they
    // come out in the order growing on demand would have made them.
    void Reserve(int qty) {
        // qty is a total, not an addition. With 4 made and qty 10, six empty slots go in at the
        // bottom and are filled from index 5 down to 0, so the lowest new number comes out first.
        const auto made = static_cast<int>(instances.size());
        if (qty <= made) return;
        inactive.reserve(static_cast<std::size_t>(qty));
        instances.reserve(static_cast<std::size_t>(qty));
        inactive.insert(inactive.begin(), static_cast<std::size_t>(qty - made), nullptr);
        for (int i = qty - made - 1; i >= 0; --i) {
            Node* n = Clone({}, 0);
            n->SetActive(false);
            // Parked directly, not through Despawn, which would lower an active count that was
            // never raised.
            static_cast<Tag*>(n->GetPoolMember())->parked = true;
            inactive[static_cast<std::size_t>(i)] = n;
        }
    }

    void Despawn(Node* n) {
        auto* tag = static_cast<Tag*>(n->GetPoolMember());
        n->SetActive(false);
        // Checked after SetActive, because an OnDisable may despawn the same node again. The inner
        // call then parks it and the outer one stops here, so the node is stacked and counted
        // once.
        if (tag->parked) return;
        tag->parked = true;
        --active;
        inactive.push_back(n);
    }
};

std::unordered_map<std::string, std::unique_ptr<SimplePool::Pool>>& SimplePool::Pools() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialized.
    static std::unordered_map<std::string, std::unique_ptr<Pool>> pools;
    return pools;
}

void SimplePool::Preload(const Prefab& prefab, int qty, const std::string& name, PoolScope scope) {
    auto& pools = Pools();
    auto it = pools.find(name);
    // An existing pool keeps its first prefab and scope; the call then only warms it up.
    if (it == pools.end()) {
        if (!prefab) return;
        auto pool = std::make_unique<Pool>();
        pool->prefab = prefab;
        pool->name = name;
        pool->scope = scope;
        pool->inactive.reserve(static_cast<std::size_t>(std::max(qty, 0)));
        it = pools.emplace(name, std::move(pool)).first;
        // A PoolRef may have cached that this name has no pool.
        ++s_Epoch;
    }
    Pool& pool = *it->second;
    std::vector<Node*> spawned;
    spawned.reserve(static_cast<std::size_t>(std::max(qty, 0)));
    // All are spawned before any is parked; parking each at once would hand the same node out
    // again. This also raises the peak active count to at least qty.
    for (int i = 0; i < qty; ++i) spawned.push_back(pool.Spawn({}, 0));
    for (Node* n : spawned) pool.Despawn(n);
}

// Unlike Preload, leaves the active and peak counts alone, and does nothing for an unknown name.
void SimplePool::Reserve(const std::string& name, int qty) {
    auto it = Pools().find(name);
    if (it != Pools().end()) it->second->Reserve(qty);
}

Node* SimplePool::Spawn(const std::string& name, Vec3 pos, float rot) {
    auto it = Pools().find(name);
    if (it == Pools().end()) {
        DebugLog::LogError("SimplePool: no pool named ", name);
        return nullptr;
    }
    return it->second->Spawn(pos, rot);
}

void SimplePool::Despawn(Node* obj) {
    if (!obj) return;
    PoolMember* m = obj->GetPoolMember();
    // A node without a tag belongs to no pool, so the scene destroys it.
    if (!m) {
        obj->GetScene().Destroy(*obj);
        return;
    }
    static_cast<Pool*>(m->pool)->Despawn(obj);
}

void SimplePool::DespawnAll(PoolScope scope) {
    for (auto& [name, pool] : Pools()) {
        if (pool->scope != scope) continue;
        // By index: a parked object's OnDisable may take another out.
        for (std::size_t i = 0; i < pool->instances.size(); ++i) {
            Node* node = pool->instances[i].get();
            const auto* tag = static_cast<const Pool::Tag*>(node->GetPoolMember());
            if (!tag->parked && !node->IsDestroyed()) pool->Despawn(node);
        }
    }
}

int SimplePool::GetInactiveCount(const std::string& name) {
    auto it = Pools().find(name);
    // The stack's size includes parked nodes that were destroyed, until Spawn pops and drops them.
    return it == Pools().end() ? 0 : static_cast<int>(it->second->inactive.size());
}

int SimplePool::GetCreatedCount(const std::string& name) {
    auto it = Pools().find(name);
    // nextId starts at 1 and rises with each clone, so after three clones it is 4 and the count 3.
    return it == Pools().end() ? 0 : it->second->nextId - 1;
}

int SimplePool::GetPeakActive(const std::string& name) {
    auto it = Pools().find(name);
    return it == Pools().end() ? 0 : it->second->peakActive;
}

bool SimplePool::HasPool(const std::string& name) { return Pools().count(name) != 0; }

int SimplePool::GetActiveCount(const std::string& name) {
    auto it = Pools().find(name);
    return it == Pools().end() ? 0 : it->second->active;
}

std::vector<Node*> SimplePool::GetActiveInstances(const std::string& name) {
    std::vector<Node*> out;
    GetActiveInstances(name, out);
    return out;
}

void SimplePool::GetActiveInstances(const std::string& name, std::vector<Node*>& out) {
    out.clear();
    auto it = Pools().find(name);
    if (it != Pools().end()) ActiveOf(*it->second, out);
}

// Appends without clearing, so callers empty out first. Nodes come in the order they were made.
void SimplePool::ActiveOf(const Pool& pool, std::vector<Node*>& out) {
    for (const auto& node : pool.instances) {
        const auto* tag = static_cast<const Pool::Tag*>(node->GetPoolMember());
        if (!tag->parked && !node->IsDestroyed()) out.push_back(node.get());
    }
}

SimplePool::Pool* SimplePool::Resolve(PoolRef& ref) {
    // A missing pool is cached too, as null. Pool addresses hold while the map grows because it
    // stores pointers, so an unchanged epoch means the cached one still stands.
    if (ref.epoch != s_Epoch) {
        auto it = Pools().find(ref.name);
        ref.pool = it == Pools().end() ? nullptr : it->second.get();
        ref.epoch = s_Epoch;
    }
    return static_cast<Pool*>(ref.pool);
}

int SimplePool::GetActiveCount(PoolRef& ref) {
    const Pool* pool = Resolve(ref);
    return pool ? pool->active : 0;
}

void SimplePool::GetActiveInstances(PoolRef& ref, std::vector<Node*>& out) {
    out.clear();
    if (const Pool* pool = Resolve(ref)) ActiveOf(*pool, out);
}

void SimplePool::Reset() {
    // Frees every instance of every pool, so node pointers obtained earlier must not be used
    // afterwards. Moving the epoch makes each PoolRef look up its name again instead of following
    // a freed pool.
    Pools().clear();
    ++s_Epoch;
}

}  // namespace hexpop
