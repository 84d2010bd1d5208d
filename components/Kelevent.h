// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// TMethodEvent: the components' events, an object and one of its methods.
//
// An event is assigned or not, and two events are equal when both the object
// and the method are the same, so that a setter can tell "same object, other
// method" apart. Besides a member function (also a const one, or a base
// class's member called through a derived pointer), an event can hold any
// callable taking the event's parameters, such as a capturing lambda; a copy
// of such an event equals the original, two separately wrapped callables
// never equal each other.
//
// Ownership: the event holds the receiver by pointer and does not own it. A
// callable is copied into the event and shared between its copies. When the
// receiver is a QObject, the event watches it: once the receiver has been
// destroyed, the event counts as unassigned and calling it does nothing.
// A receiver that is not a QObject must outlive the event.
//
// Example:
//
//     TMethodEvent<QObject*, double&, double> half(this, &TMyForm::Half);
//     TMethodEvent<QObject*, double&, double> wave(
//         [scale](QObject*, double& v, double t) { v = scale * std::sin(t); });
//     if (half.Assigned())
//         half(sender, v, t);
//
// An event is called on the thread that fires it; the components fire theirs
// on the GUI thread.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace kel::components {

template <typename... Args>
class TMethodEvent {
public:
    TMethodEvent() = default;

    template <class C, class B>
        requires std::is_base_of_v<B, C>
    TMethodEvent(C* object, void (B::*method)(Args...)) : Object(static_cast<B*>(object))
    {
        Bind<B, void (B::*)(Args...)>(method);
        Watch(object);
    }

    template <class C, class B>
        requires std::is_base_of_v<B, C>
    TMethodEvent(const C* object, void (B::*method)(Args...) const)
        : Object(const_cast<B*>(static_cast<const B*>(object)))
    {
        Bind<const B, void (B::*)(Args...) const>(method);
        Watch(object);
    }

    // Any callable with the event's parameters; it is copied into the event.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TMethodEvent> && std::is_invocable_v<std::decay_t<F>&, Args...>)
    TMethodEvent(F&& callable)  // NOLINT: converts implicitly, as a setter's argument
        : Callable(std::make_shared<std::decay_t<F>>(std::forward<F>(callable))),
          Object(Callable.get()),
          Call(&InvokeCallable<std::decay_t<F>>)
    {
    }

    // False when nothing is assigned, or the QObject receiver is gone.
    bool Assigned() const { return Call != nullptr && !(Watched && Receiver.isNull()); }

    void operator()(Args... args) const
    {
        if (Assigned())
            Call(Object, Method, static_cast<Args&&>(args)...);
    }

    friend bool operator==(const TMethodEvent& a, const TMethodEvent& b)
    {
        return a.Object == b.Object && a.Call == b.Call && std::memcmp(a.Method, b.Method, sizeof(Method)) == 0;
    }

private:
    struct Probe {
        virtual ~Probe() = default;
        void Method();
    };
    using Invoker = void (*)(void*, const unsigned char*, Args&&...);

    template <class C, class M>
    void Bind(M method)
    {
        static_assert(sizeof(method) <= sizeof(Method), "member pointer does not fit");
        std::memcpy(Method, &method, sizeof(method));
        Call = &InvokeMethod<C, M>;
    }

    template <class C>
    void Watch(const C* object)
    {
        if constexpr (std::is_base_of_v<QObject, C>) {
            Receiver = const_cast<QObject*>(static_cast<const QObject*>(object));
            Watched = object != nullptr;
        }
    }

    template <class C, class M>
    static void InvokeMethod(void* object, const unsigned char* bytes, Args&&... args)
    {
        M method;
        std::memcpy(&method, bytes, sizeof(method));
        (static_cast<C*>(object)->*method)(static_cast<Args&&>(args)...);
    }

    template <class F>
    static void InvokeCallable(void* callable, const unsigned char*, Args&&... args)
    {
        (*static_cast<F*>(callable))(static_cast<Args&&>(args)...);
    }

    std::shared_ptr<void> Callable;
    void* Object = nullptr;
    Invoker Call = nullptr;
    alignas(void (Probe::*)()) unsigned char Method[2 * sizeof(void*)]{};
    QPointer<QObject> Receiver;
    bool Watched = false;
};

}  // namespace kel::components
