// Events as method pointers: an object and one of its methods. An event is
// assigned or not, and two events are equal when both the object and the
// method are the same, as the components' setters require.
#pragma once

#include <cstring>
#include <type_traits>

namespace kel::components {

template <typename... Args>
class TMethodEvent {
public:
    TMethodEvent() = default;

    template <class C>
    TMethodEvent(C* object, void (C::*method)(Args...)) : Object(object), Call(&Invoke<C>)
    {
        static_assert(sizeof(method) <= sizeof(Method), "member pointer does not fit");
        std::memcpy(Method, &method, sizeof(method));
    }

    bool Assigned() const { return Call != nullptr; }

    void operator()(Args... args) const { Call(Object, Method, static_cast<Args&&>(args)...); }

    friend bool operator==(const TMethodEvent& a, const TMethodEvent& b)
    {
        return a.Object == b.Object && a.Call == b.Call &&
               std::memcmp(a.Method, b.Method, sizeof(Method)) == 0;
    }

private:
    struct Probe {
        virtual ~Probe() = default;
        void Method();
    };
    using Invoker = void (*)(void*, const unsigned char*, Args&&...);

    template <class C>
    static void Invoke(void* object, const unsigned char* bytes, Args&&... args)
    {
        void (C::*method)(Args...);
        std::memcpy(&method, bytes, sizeof(method));
        (static_cast<C*>(object)->*method)(static_cast<Args&&>(args)...);
    }

    void* Object = nullptr;
    Invoker Call = nullptr;
    alignas(void (Probe::*)()) unsigned char Method[2 * sizeof(void*)]{};
};

}  // namespace kel::components
