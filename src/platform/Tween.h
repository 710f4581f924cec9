// Tweens of a node's position, scale and rotation (and of any float through
// a setter) over a duration, with an easing curve, straight or along a
// Catmull-Rom path.
//
// Contract:
// - A tween starts from the node's value when it is made or, when it has
//   a delay, when the delay ends. It reaches the target when its elapsed
//   game time reaches its duration (within a microsecond, so frame steps
//   that add up to the duration end it on time). On that frame the target
//   is set exactly, then the completion callback runs. Tweens ending in the same frame complete in
//   the order they were made.
// - Tweens of one node and property run independently; each frame they
//   write in the order they were made, so the newest wins.
// - Tweens made while tweens are being advanced (from a completion
//   callback) first advance on the next frame. A callback may make and
//   kill tweens freely.
// - CancelFor(node) (the node left the active hierarchy or died) and
//   Kill(handle) end tweens where they are, without their callbacks.
//   Kill(handle, true) jumps to the target and runs the callback.
// - A node that is not active in the hierarchy gets no tweens: the calls
//   return a handle that is never active, and its callback never runs.
// - Slots, paths and the order list keep their storage: after warm-up
//   making, running and ending tweens allocates nothing. Callbacks are
//   inline callables with up to 48 bytes of captures.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/InplaceFunction.h"
#include "platform/CatmullRom.h"
#include "platform/Easing.h"
#include "platform/Vec.h"

namespace hexpop {

class Node;
class Scene;

struct TweenHandle {
    uint32_t slot = 0;
    uint32_t serial = 0;  // 0: no tween
    explicit operator bool() const { return serial != 0; }
    bool operator==(const TweenHandle&) const = default;
};

class TweenManager {
public:
    using Callback = InplaceFunction<void(), 48>;
    using FloatSetter = InplaceFunction<void(float), 48>;
    using PathSpeed = CatmullRomPath::Parametrisation;

    explicit TweenManager(Scene& scene);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // World position, or local position with `local`.
    TweenHandle MoveTo(Node& node, Vec3 target, float duration, Ease ease = Ease::OutQuad, bool local = false);
    // Through world positions `points` (the first is where the node is put
    // when the tween starts); up to CatmullRomPath::kMaxPoints are kept.
    // The easing applies to the fraction of the path. No points: no tween.
    TweenHandle MovePath(Node& node, std::span<const Vec3> points, float duration, Ease ease = Ease::Linear,
                         PathSpeed speed = PathSpeed::ArcLength);
    // Local scale.
    TweenHandle ScaleTo(Node& node, Vec2 target, float duration, Ease ease = Ease::OutQuad);
    TweenHandle ScaleTo(Node& node, float target, float duration, Ease ease = Ease::OutQuad) {
        return ScaleTo(node, Vec2{target, target}, duration, ease);
    }
    // World rotation (local with `local`) in degrees, turning through the
    // plain difference of the angles: 0 to 450 turns one and a quarter times.
    TweenHandle RotateTo(Node& node, float degrees, float duration, Ease ease = Ease::OutQuad, bool local = false);
    TweenHandle RotateBy(Node& node, float degrees, float duration, Ease ease = Ease::OutQuad, bool local = false);
    // A float from `from` to `to`, handed to `setter` each frame; it lives
    // and dies with `owner` like the node tweens.
    TweenHandle Value(Node& owner, float from, float to, float duration, Ease ease, FloatSetter setter);

    // A delay can be set until the tween has first advanced; the start
    // value is then taken when the delay ends.
    TweenHandle SetDelay(TweenHandle h, float seconds);
    TweenHandle OnComplete(TweenHandle h, Callback callback);

    bool IsActive(TweenHandle h) const;
    void Kill(TweenHandle h, bool complete = false);
    void CancelFor(Node& node);

    void Advance(float dt);

    std::size_t ActiveCount() const { return m_Active; }
    // Slots made so far; stays at the peak number of tweens alive at once.
    std::size_t SlotCount() const { return m_SlotCount; }

private:
    enum class Kind : uint8_t { Move, MoveLocal, Path, Scale, Rotate, RotateLocal, RotateBy, RotateByLocal, Value };
    struct Slot;
    struct Entry {
        uint32_t slot;
        uint32_t serial;
    };
    static constexpr uint32_t kBlockShift = 6;
    static constexpr uint32_t kBlockSize = 1u << kBlockShift;
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    Slot& At(uint32_t i) const;
    Slot* Find(TweenHandle h) const;
    TweenHandle Create(Node& node, Kind kind, float duration, Ease ease);
    void Start(Slot& s);
    void Apply(Slot& s, float k);
    void ApplyFinal(Slot& s);
    void Finish(uint32_t slot, bool runCallback);
    void Free(uint32_t slot);
    void Compact();

    Scene& m_Scene;
    std::vector<std::unique_ptr<Slot[]>> m_Blocks;  // blocks never move: slots stay put
    std::vector<Entry> m_Order;                     // tweens in the order they were made
    std::vector<std::unique_ptr<CatmullRomPath>> m_Paths;
    std::vector<int32_t> m_FreePaths;
    uint32_t m_SlotCount = 0;
    uint32_t m_FreeHead = kNoSlot;
    std::size_t m_Active = 0;
    bool m_Advancing = false;
};

}  // namespace hexpop
