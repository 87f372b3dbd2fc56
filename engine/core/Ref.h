#pragma once

#include "engine/core/TypeName.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Engine {

// Raised when code reaches through a reference to an object that is gone (or never was).
// The frame loop and the task machinery catch it at their boundary and log it.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The part of an object that weak handles watch: it expires when the object is destroyed.
struct LifeToken {};

// Implemented by everything a Ref<T> can point at.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    [[nodiscard]] std::weak_ptr<const LifeToken> Life() const { return _life; }

private:
    std::shared_ptr<const LifeToken> _life = std::make_shared<const LifeToken>();
};

// A weak handle to a scene object or component: tests false once its object has been destroyed,
// so a destroyed object counts as nothing. Keep raw pointers for use within one call only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object) {
        if (object) {
            _life = object->Life();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const { return _life.expired() ? nullptr : _ptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &Value(); }
    T& operator*() const { return Value(); }

    // The object, or NullReferenceError naming the type when it is gone.
    T& Value() const {
        T* object = Get();
        if (!object) {
            throw NullReferenceError(std::string("Reference to a destroyed or missing object of type ") +
                                     TypeName<T>());
        }
        return *object;
    }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.Get() == b.Get();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::weak_ptr<const LifeToken> _life;
    T* _ptr = nullptr;
};

} // namespace Engine
