/*
 * Runs timed changes of node properties and floats out of pooled slots. Each tween is a slot plus
 * an entry in m_Order, and a handle names the slot together with the serial it had when the tween
 * was made. Create fills a slot, Start captures the start value, Advance adds time and calls
 * Apply, and Finish sets the target, frees the slot and then runs the callback. Freeing changes
 * the serial, so old handles and order entries stop matching at once; Compact sweeps those entries
 * out later.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/Node.h"

namespace hexpop {
namespace {

// Absorbs the rounding of frame steps that add up to a duration.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// State of one tween, reused after Free. `serial` is never 0 and changes at each Free; `nextFree`
// links free slots; `path` indexes m_Paths, or is -1 when the tween has none. `started` is false
// while a delay is pending, and `elapsed` counts only the time after that delay.
struct TweenManager::Slot {
    Node* node = nullptr;
    uint32_t serial = 1;
    uint32_t nextFree = kNoSlot;
    int32_t path = -1;
    Kind kind = Kind::Move;
    Ease ease = Ease::Linear;
    bool active = false;
    bool started = false;
    double delay = 0;
    double elapsed = 0;
    float duration = 0;
    Vec3 from;
    Vec3 to;
    float turn = 0;  // RotateBy
    Callback onComplete;
    FloatSetter setter;
};

TweenManager::TweenManager(Scene& scene) : m_Scene(scene) { m_Order.reserve(256); }

// Defined here because destroying the blocks needs the complete Slot type, which the header only
// declares.
TweenManager::~TweenManager() = default;

// The high bits pick the block and the low six the place in it: slot 70 is block 1, index 6.
TweenManager::Slot& TweenManager::At(uint32_t i) const { return m_Blocks[i >> kBlockShift][i & (kBlockSize - 1)]; }

// Null for an empty handle, an ended tween or a slot since given to another tween. Callers use the
// result as their only check, so stale handles are harmless.
TweenManager::Slot* TweenManager::Find(TweenHandle h) const {
    if (h.serial == 0 || h.slot >= m_SlotCount) return nullptr;
    Slot& s = At(h.slot);
    return s.active && s.serial == h.serial ? &s : nullptr;
}

bool TweenManager::IsActive(TweenHandle h) const { return Find(h) != nullptr; }

TweenHandle TweenManager::Create(Node& node, Kind kind, float duration, Ease ease) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return {};
    // With no free slot to reuse, the next unused one becomes a free list of one. A new block is
    // made whenever the count reaches a multiple of 64.
    if (m_FreeHead == kNoSlot) {
        if ((m_SlotCount & (kBlockSize - 1)) == 0) m_Blocks.push_back(std::make_unique<Slot[]>(kBlockSize));
        At(m_SlotCount).nextFree = kNoSlot;
        m_FreeHead = m_SlotCount++;
    }
    const uint32_t i = m_FreeHead;
    Slot& s = At(i);
    m_FreeHead = s.nextFree;
    s.node = &node;
    s.kind = kind;
    s.ease = ease;
    s.active = true;
    s.started = false;
    s.delay = 0;
    s.elapsed = 0;
    s.duration = duration > 0 ? duration : 0;  // also turns NaN into 0
    s.path = -1;
    // Drops dead entries before the vector would have to grow. This must not happen while Advance
    // walks m_Order by index, since entries would shift under it; then the vector is left to grow
    // instead.
    if (!m_Advancing && m_Order.size() == m_Order.capacity()) Compact();
    m_Order.push_back({i, s.serial});
    ++node.TweenCount();
    ++m_Active;
    return {i, s.serial};
}

TweenHandle TweenManager::MoveTo(Node& node, Vec3 target, float duration, Ease ease, bool local) {
    const TweenHandle h = Create(node, local ? Kind::MoveLocal : Kind::Move, duration, ease);
    if (Slot* s = Find(h)) {
        s->to = target;
        Start(*s);
    }
    return h;
}

TweenHandle TweenManager::MovePath(Node& node, std::span<const Vec3> points, float duration, Ease ease,
                                   PathSpeed speed) {
    if (points.empty()) return {};
    const TweenHandle h = Create(node, Kind::Path, duration, ease);
    Slot* s = Find(h);
    if (!s) return h;
    if (m_FreePaths.empty()) {
        m_Paths.push_back(std::make_unique<CatmullRomPath>());
        s->path = static_cast<int32_t>(m_Paths.size() - 1);
    } else {
        s->path = m_FreePaths.back();
        m_FreePaths.pop_back();
    }
    CatmullRomPath& path = *m_Paths[static_cast<std::size_t>(s->path)];
    path.Build(points, speed);
    // ApplyFinal sets this point directly, so the node ends exactly on the last point the path
    // kept, whatever the curve evaluation rounds to.
    s->to = path.Point(path.PointCount() - 1);
    Start(*s);
    return h;
}

TweenHandle TweenManager::ScaleTo(Node& node, Vec2 target, float duration, Ease ease) {
    const TweenHandle h = Create(node, Kind::Scale, duration, ease);
    if (Slot* s = Find(h)) {
        s->to = Vec3(target);
        Start(*s);
    }
    return h;
}

TweenHandle TweenManager::RotateTo(Node& node, float degrees, float duration, Ease ease, bool local) {
    const TweenHandle h = Create(node, local ? Kind::RotateLocal : Kind::Rotate, duration, ease);
    if (Slot* s = Find(h)) {
        s->to = Vec3(degrees, 0);
        Start(*s);
    }
    return h;
}

TweenHandle TweenManager::RotateBy(Node& node, float degrees, float duration, Ease ease, bool local) {
    const TweenHandle h = Create(node, local ? Kind::RotateByLocal : Kind::RotateBy, duration, ease);
    if (Slot* s = Find(h)) {
        s->turn = degrees;
        Start(*s);
    }
    return h;
}

TweenHandle TweenManager::Value(Node& owner, float from, float to, float duration, Ease ease, FloatSetter setter) {
    const TweenHandle h = Create(owner, Kind::Value, duration, ease);
    if (Slot* s = Find(h)) {
        s->from = Vec3(from, 0);
        s->to = Vec3(to, 0);
        s->setter = std::move(setter);
        Start(*s);
    }
    return h;
}

// A later call replaces the delay still pending rather than adding to it; zero and negative delays
// are ignored.
TweenHandle TweenManager::SetDelay(TweenHandle h, float seconds) {
    // Until the tween has made progress it can still be put off; it then
    // takes its start value when the delay ends.
    if (Slot* s = Find(h); s && s->elapsed == 0 && seconds > 0) {
        s->delay = seconds;
        s->started = false;
    }
    return h;
}

TweenHandle TweenManager::OnComplete(TweenHandle h, Callback callback) {
    if (Slot* s = Find(h)) s->onComplete = std::move(callback);
    return h;
}

// Captures the start value from the node as it is now. It runs once when the tween is made and
// again if a delay was set, so RotateBy turns relative to the rotation at the end of the delay.
// Path and Value carry their own start.
void TweenManager::Start(Slot& s) {
    s.started = true;
    Node& n = *s.node;
    switch (s.kind) {
        case Kind::Move: s.from = n.Position(); break;
        case Kind::MoveLocal: s.from = n.LocalPosition(); break;
        case Kind::Scale: s.from = Vec3(n.LocalScale()); break;
        case Kind::Rotate: s.from = Vec3(n.Rotation(), 0); break;
        case Kind::RotateLocal: s.from = Vec3(n.LocalRotation(), 0); break;
        case Kind::RotateBy:
            s.from = Vec3(n.Rotation(), 0);
            s.to = Vec3(s.from.x + s.turn, 0);
            break;
        case Kind::RotateByLocal:
            s.from = Vec3(n.LocalRotation(), 0);
            s.to = Vec3(s.from.x + s.turn, 0);
            break;
        case Kind::Path:
        case Kind::Value: break;
    }
}

void TweenManager::Apply(Slot& s, float k) {
    Node& n = *s.node;
    const Vec3 v = s.from + (s.to - s.from) * k;
    switch (s.kind) {
        case Kind::Move: n.SetPosition(v); break;
        case Kind::MoveLocal: n.SetLocalPosition(v); break;
        case Kind::Path: n.SetPosition(m_Paths[static_cast<std::size_t>(s.path)]->Evaluate(k)); break;
        case Kind::Scale: n.SetLocalScale(v.xy()); break;
        case Kind::Rotate:
        case Kind::RotateBy: n.SetRotation(v.x); break;
        case Kind::RotateLocal:
        case Kind::RotateByLocal: n.SetLocalRotation(v.x); break;
        case Kind::Value: {
            // A copy: the setter may end this tween, which clears the slot's.
            const FloatSetter setter = s.setter;
            setter(v.x);
            break;
        }
    }
}

void TweenManager::ApplyFinal(Slot& s) {
    Node& n = *s.node;
    switch (s.kind) {
        case Kind::Move:
        case Kind::Path: n.SetPosition(s.to); break;
        case Kind::MoveLocal: n.SetLocalPosition(s.to); break;
        case Kind::Scale: n.SetLocalScale(s.to.xy()); break;
        case Kind::Rotate:
        case Kind::RotateBy: n.SetRotation(s.to.x); break;
        case Kind::RotateLocal:
        case Kind::RotateByLocal: n.SetLocalRotation(s.to.x); break;
        case Kind::Value: {
            // Copied for the same reason as in Apply: the setter may kill this tween and so reset
            // the stored one.
            const FloatSetter setter = s.setter;
            setter(s.to.x);
            break;
        }
    }
}

void TweenManager::Finish(uint32_t slot, bool runCallback) {
    Slot& s = At(slot);
    // The setter in ApplyFinal may kill this tween and make another that takes the same slot. The
    // slot is then active again, and only the serial tells the two apart.
    const uint32_t serial = s.serial;
    ApplyFinal(s);
    if (!s.active || s.serial != serial) return;  // a setter ended it
    // The callback is moved out and the slot freed before it runs, so the callback sees this tween
    // as ended and may make new tweens, even in this very slot.
    Callback callback = std::move(s.onComplete);
    Free(slot);
    if (runCallback) callback();
}

void TweenManager::Free(uint32_t slot) {
    Slot& s = At(slot);
    s.active = false;
    // Serial 0 means "no tween" in a handle, so the count skips it when it wraps.
    if (++s.serial == 0) s.serial = 1;
    --s.node->TweenCount();
    s.node = nullptr;
    if (s.path >= 0) {
        m_FreePaths.push_back(s.path);
        s.path = -1;
    }
    s.onComplete.Reset();
    s.setter.Reset();
    s.nextFree = m_FreeHead;
    m_FreeHead = slot;
    --m_Active;
}

void TweenManager::Kill(TweenHandle h, bool complete) {
    Slot* s = Find(h);
    if (!s) return;
    if (!complete) {
        Free(h.slot);
        return;
    }
    // A tween still in its delay takes its start value first, because RotateBy computes its target
    // from it.
    if (!s->started) Start(*s);
    Finish(h.slot, true);
}

void TweenManager::CancelFor(Node& node) {
    // Stops as soon as the node's own count reaches 0. Free leaves m_Order untouched, so the index
    // stays valid.
    for (std::size_t i = 0; i < m_Order.size() && node.TweenCount() > 0; ++i) {
        const Entry e = m_Order[i];
        const Slot& s = At(e.slot);
        if (s.active && s.serial == e.serial && s.node == &node) Free(e.slot);
    }
}

void TweenManager::Advance(float dt) {
    if (dt > 0) {
        m_Advancing = true;
        // The count is fixed before the loop, so tweens made by callbacks wait for the next frame.
        // Entries are copied because such a push may reallocate m_Order.
        const std::size_t count = m_Order.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry e = m_Order[i];
            Slot& s = At(e.slot);
            if (!s.active || s.serial != e.serial) continue;
            double step = dt;
            if (!s.started) {
                s.delay -= step;
                if (s.delay > kTimeTolerance) continue;
                // The part of the frame beyond the delay counts as progress: a delay of 0.05 with
                // frames of 0.03 ends on the second frame and leaves a step of 0.01.
                step = std::max(0.0, -s.delay);
                s.delay = 0;
                Start(s);
            }
            s.elapsed += step;
            // A duration of 0 always ends here, so the division below never sees one.
            if (s.elapsed + kTimeTolerance >= s.duration) Finish(e.slot, true);
            else Apply(s, Evaluate(s.ease, static_cast<float>(s.elapsed / s.duration)));
        }
        m_Advancing = false;
    }
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(m_Order, [this](const Entry& e) {
        const Slot& s = At(e.slot);
        return !s.active || s.serial != e.serial;
    });
}

}  // namespace hexpop
