#pragma once
#include <atomic>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Ink {

template <class Sig>
class Callback;

/// A callable with identity: a free function, or a (target object, member operation) pair, or
/// a lambda owned by an object. Two callbacks are equal when they name the same function, or
/// the same target and operation. A callback whose target is destroyed does nothing.
template <class R, class... A>
class Callback<R(A...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(R (*fn)(A...)) {
        if (!fn) return;
        m_thunk = &FreeThunk;
        std::memcpy(m_storage, &fn, sizeof fn);
    }
    template <class T>
    Callback(T* target, R (T::*method)(A...)) { BindMember(target, method); }
    template <class T>
    Callback(T* target, R (T::*method)(A...) const) { BindMember(target, method); }

    /// A lambda skipped once owner (may be null: never skipped) is destroyed. Equal only to its copies.
    template <class F>
    static Callback Lambda(F&& fn, const Object* owner = nullptr) {
        Callback c;
        c.m_lambda = std::make_shared<std::decay_t<F>>(std::forward<F>(fn));
        c.m_thunk = &LambdaThunk<std::decay_t<F>>;
        if (owner) { c.m_target = owner->GetId(); c.m_hasTarget = true; }
        return c;
    }

    explicit operator bool() const { return m_thunk != nullptr; }
    /// False when the target was destroyed (free functions are always alive).
    bool IsAlive() const { return m_thunk && (!m_hasTarget || ObjectRegistry::Lookup(m_target)); }

    /// Calls the callback; a dead or empty callback returns a default value.
    R operator()(A... args) const {
        if (!m_thunk) return DefaultResult();
        Object* target = nullptr;
        if (m_hasTarget) {
            target = ObjectRegistry::Lookup(m_target);
            if (!target) return DefaultResult();
        }
        return m_thunk(*this, target, std::forward<A>(args)...);
    }

    bool operator==(const Callback& o) const {
        return m_thunk == o.m_thunk && m_hasTarget == o.m_hasTarget && m_target == o.m_target &&
               std::memcmp(m_storage, o.m_storage, sizeof m_storage) == 0 && m_lambda == o.m_lambda;
    }

private:
    using Thunk = R (*)(const Callback&, Object*, A...);
    static constexpr size_t STORAGE = 2 * sizeof(void*);

    static R DefaultResult() {
        if constexpr (!std::is_void_v<R>) return R{};
    }
    template <class T, class M>
    void BindMember(T* target, M method) {
        static_assert(std::is_base_of_v<Object, T>, "callback targets are engine objects; use Lambda otherwise");
        static_assert(sizeof(M) <= STORAGE, "member pointer too large");
        if (!target || !method) return;
        m_thunk = &MemberThunk<T, M>;
        m_target = static_cast<const Object*>(target)->GetId();
        m_hasTarget = true;
        std::memcpy(m_storage, &method, sizeof method);
    }
    static R FreeThunk(const Callback& self, Object*, A... args) {
        R (*fn)(A...);
        std::memcpy(&fn, self.m_storage, sizeof fn);
        return fn(std::forward<A>(args)...);
    }
    template <class T, class M>
    static R MemberThunk(const Callback& self, Object* target, A... args) {
        M method;
        std::memcpy(&method, self.m_storage, sizeof method);
        return (static_cast<T*>(target)->*method)(std::forward<A>(args)...);
    }
    template <class F>
    static R LambdaThunk(const Callback& self, Object*, A... args) {
        return (*static_cast<F*>(self.m_lambda.get()))(std::forward<A>(args)...);
    }

    Thunk m_thunk = nullptr;
    ObjectId m_target;
    bool m_hasTarget = false;
    alignas(void*) unsigned char m_storage[STORAGE] = {};
    std::shared_ptr<void> m_lambda;
};

template <class Sig>
class CallbackList;

/// An ordered list of callbacks. Add appends (duplicates allowed); Remove takes out the last
/// equal entry; Invoke calls a snapshot of the list in order, skipping dead targets. The list
/// is swapped in whole with a compare-and-swap, so a raise in progress sees the list as it was.
template <class R, class... A>
class CallbackList<R(A...)> {
public:
    using CallbackType = Callback<R(A...)>;
    using Vector = std::vector<CallbackType>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    void Add(const CallbackType& cb) {
        if (!cb) return;
        Update([&](Vector& v) { v.push_back(cb); });
    }
    /// Removes the last entry equal to cb; no change when there is none.
    void Remove(const CallbackType& cb) {
        Update([&](Vector& v) {
            for (auto it = v.rbegin(); it != v.rend(); ++it)
                if (*it == cb) { v.erase(std::next(it).base()); return; }
        });
    }
    CallbackList& operator+=(const CallbackType& cb) { Add(cb); return *this; }
    CallbackList& operator-=(const CallbackType& cb) { Remove(cb); return *this; }

    /// Calls every live entry in order; returns the last called entry's result (default if none).
    R Invoke(A... args) const {
        auto snapshot = m_list.load(std::memory_order_acquire);
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (const auto& cb : *snapshot)
                if (cb.IsAlive()) cb(args...);
        } else {
            R result{};
            if (!snapshot) return result;
            for (const auto& cb : *snapshot)
                if (cb.IsAlive()) result = cb(args...);
            return result;
        }
    }
    R operator()(A... args) const { return Invoke(args...); }

    /// Entries in the list, dead targets included.
    int Count() const {
        auto snapshot = m_list.load(std::memory_order_acquire);
        return snapshot ? static_cast<int>(snapshot->size()) : 0;
    }
    bool Empty() const { return Count() == 0; }
    bool Contains(const CallbackType& cb) const {
        auto snapshot = m_list.load(std::memory_order_acquire);
        if (!snapshot) return false;
        for (const auto& e : *snapshot)
            if (e == cb) return true;
        return false;
    }
    void Clear() { m_list.store(nullptr, std::memory_order_release); }

private:
    template <class F>
    void Update(F&& edit) {
        auto current = m_list.load(std::memory_order_acquire);
        for (;;) {
            auto next = current ? std::make_shared<Vector>(*current) : std::make_shared<Vector>();
            edit(*next);
            std::shared_ptr<const Vector> published = next->empty() ? nullptr : std::move(next);
            if (m_list.compare_exchange_weak(current, published, std::memory_order_acq_rel)) return;
        }
    }

    std::atomic<std::shared_ptr<const Vector>> m_list;
};

}  // namespace Ink
