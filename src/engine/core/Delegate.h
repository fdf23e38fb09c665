// A typed callback with an identity: (target object, member function), or a
// free function. Two delegates are equal when both parts are, so a callback
// list can find and remove exactly the entry its owner added. Holds no
// ownership of the target; whoever adds a delegate removes it before the
// target goes.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;

    // The target is kept as the class that declares the method, so a derived
    // object binding a base method gets the same identity wherever it is bound.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    [[nodiscard]] static Delegate Bind(T* target, void (C::*method)(Args...)) noexcept
    {
        return Make<C, decltype(method), &CallMember<C, decltype(method)>>(static_cast<C*>(target), method);
    }

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    [[nodiscard]] static Delegate Bind(const T* target, void (C::*method)(Args...) const) noexcept
    {
        return Make<const C, decltype(method), &CallMember<const C, decltype(method)>>(static_cast<const C*>(target),
                                                                                        method);
    }

    [[nodiscard]] static Delegate Bind(void (*function)(Args...)) noexcept
    {
        Delegate d;
        static_assert(sizeof(function) <= MethodBytes);
        std::memcpy(d._method, &function, sizeof(function));
        d._stub = &CallFunction;
        return d;
    }

    void operator()(Args... args) const { _stub(*this, std::forward<Args>(args)...); }

    explicit operator bool() const noexcept { return _stub != nullptr; }
    [[nodiscard]] const void* Target() const noexcept { return _target; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept
    {
        return a._target == b._target && a._stub == b._stub
            && std::memcmp(a._method, b._method, MethodBytes) == 0;
    }

private:
    using Stub = void (*)(const Delegate&, Args...);
    // Room for any member-function pointer of the ABIs we build for (two words
    // on Itanium; MSVC's worst case for classes of unknown inheritance is four).
    static constexpr std::size_t MethodBytes = 4 * sizeof(void*);

    template <class T, class M, Stub S>
    static Delegate Make(T* target, M method) noexcept
    {
        static_assert(sizeof(M) <= MethodBytes, "member function pointer larger than expected");
        Delegate d;
        d._target = const_cast<void*>(static_cast<const void*>(target));
        std::memcpy(d._method, &method, sizeof(M));
        d._stub = S;
        return d;
    }

    template <class T, class M>
    static void CallMember(const Delegate& d, Args... args)
    {
        M method;
        std::memcpy(&method, d._method, sizeof(M));
        (static_cast<T*>(d._target)->*method)(std::forward<Args>(args)...);
    }

    static void CallFunction(const Delegate& d, Args... args)
    {
        void (*function)(Args...);
        std::memcpy(&function, d._method, sizeof(function));
        function(std::forward<Args>(args)...);
    }

    void* _target = nullptr;
    Stub _stub = nullptr;
    // Zero-filled so that equal methods compare equal byte for byte.
    alignas(void*) unsigned char _method[MethodBytes] = {};
};

} // namespace engine
