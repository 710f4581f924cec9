// A callable wrapper that stores its target inside itself, never on the
// heap: a lambda whose captures fit in `Capacity` bytes (checked when it is
// assigned, at compile time). Used where callbacks are made often, such as
// tween completions, so that making one never allocates.
//
// Copying copies the target; the target must be copy-constructible and
// nothrow move-constructible. Calling an empty InplaceFunction does nothing
// and returns a value-initialised result.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace hexpop {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {
        static_assert(sizeof(D) <= Capacity, "captures too large for this InplaceFunction");
        static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned callable");
        static_assert(std::is_copy_constructible_v<D>, "callable must be copyable");
        static_assert(std::is_nothrow_move_constructible_v<D>, "callable must move without throwing");
        ::new (static_cast<void*>(m_Storage)) D(std::forward<F>(f));
        m_Ops = &OpsFor<D>::table;
    }

    InplaceFunction(const InplaceFunction& o) {
        if (o.m_Ops) {
            o.m_Ops->copy(m_Storage, o.m_Storage);
            m_Ops = o.m_Ops;
        }
    }
    InplaceFunction(InplaceFunction&& o) noexcept {
        if (o.m_Ops) {
            o.m_Ops->move(m_Storage, o.m_Storage);
            m_Ops = o.m_Ops;
            o.Reset();
        }
    }
    InplaceFunction& operator=(const InplaceFunction& o) {
        if (this != &o) {
            InplaceFunction copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            if (o.m_Ops) {
                o.m_Ops->move(m_Storage, o.m_Storage);
                m_Ops = o.m_Ops;
                o.Reset();
            }
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const noexcept { return m_Ops != nullptr; }

    R operator()(Args... args) const {
        if (!m_Ops) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return m_Ops->invoke(const_cast<unsigned char*>(m_Storage), std::forward<Args>(args)...);
    }

    void Reset() noexcept {
        if (m_Ops) {
            m_Ops->destroy(m_Storage);
            m_Ops = nullptr;
        }
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void* dst, const void* src);
        void (*move)(void* dst, void* src) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class D>
    struct OpsFor {
        static R Invoke(void* p, Args&&... args) {
            return (*std::launder(static_cast<D*>(p)))(std::forward<Args>(args)...);
        }
        static void Copy(void* dst, const void* src) { ::new (dst) D(*std::launder(static_cast<const D*>(src))); }
        static void Move(void* dst, void* src) noexcept {
            ::new (dst) D(std::move(*std::launder(static_cast<D*>(src))));
        }
        static void Destroy(void* p) noexcept { std::launder(static_cast<D*>(p))->~D(); }
        static constexpr Ops table{&Invoke, &Copy, &Move, &Destroy};
    };

    alignas(std::max_align_t) unsigned char m_Storage[Capacity];
    const Ops* m_Ops = nullptr;
};

}  // namespace hexpop
