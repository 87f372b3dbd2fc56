#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Services {

// Raised by a call through a service that was never registered; the step that made the call ends and the
// error reaches the log (the frame loop and the tasks catch it there).
class ServiceNotRegistered : public std::runtime_error {
public:
    explicit ServiceNotRegistered(std::string_view fullName)
        : std::runtime_error("Service " + std::string(fullName) + " is not registered") {}
};

// What the registry hands out for a service interface: the registered object, or nothing. Holding nothing
// is allowed (a service may be registered later or never); calling through nothing raises
// ServiceNotRegistered.
template <class TService>
class ServicePtr {
public:
    ServicePtr() = default;
    explicit ServicePtr(TService* service) : _service(service) {}

    [[nodiscard]] TService* Get() const { return _service; }
    explicit operator bool() const { return _service != nullptr; }

    TService* operator->() const { return &Value(); }
    TService& operator*() const { return Value(); }
    TService& Value() const {
        if (!_service) {
            throw ServiceNotRegistered(TService::FullName);
        }
        return *_service;
    }

    friend bool operator==(const ServicePtr& a, const ServicePtr& b) { return a._service == b._service; }

private:
    TService* _service = nullptr;
};

} // namespace Services
