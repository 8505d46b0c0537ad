#pragma once
#include "engine/core/Callback.h"
#include "engine/ui/AuthorEvent.h"

namespace TamGameplay {

/// An event with one argument that scene data can bind: the calls set in data ("m_calls", methods
/// without arguments, as on a button) run first, then the listeners added in code, which receive
/// the argument.
template <class Arg>
class BoundEvent {
public:
    using CallbackType = Ink::Callback<void(Arg)>;

    BoundEvent() = default;
    BoundEvent(const BoundEvent&) = delete;
    BoundEvent& operator=(const BoundEvent&) = delete;

    BoundEvent& operator+=(const CallbackType& cb) { m_listeners += cb; return *this; }
    BoundEvent& operator-=(const CallbackType& cb) { m_listeners -= cb; return *this; }
    /// Data-set calls in order, then code listeners in order.
    void Invoke(Arg arg) const {
        m_calls.Invoke();
        m_listeners.Invoke(arg);
    }
    Ink::AuthorEvent& Calls() { return m_calls; }
    int ListenerCount() const { return m_listeners.Count(); }

    template <class B>
    static void Reflect(B& b) { b.Field("m_calls", &BoundEvent::m_calls); }

private:
    Ink::AuthorEvent m_calls;
    Ink::CallbackList<void(Arg)> m_listeners;
};

}  // namespace TamGameplay
