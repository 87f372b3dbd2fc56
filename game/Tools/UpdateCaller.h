#pragma once

#include "engine/core/Component.h"
#include "game/Application/ICoroutineRunner.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tools {

// A hidden object that survives scene loads and calls registered callbacks every frame; it also runs
// routines for code that has no scene object of its own. Created on first use. The callbacks belong to the
// object: when it goes (with the world that held it), so do they, and a later one starts with none.
class UpdateCaller : public Engine::Component, public Infrastructure::ICoroutineRunner {
public:
    // A callback is known by its identity, so the same one can be removed again.
    using Callback = std::shared_ptr<const std::function<void()>>;

    static constexpr const char* ObjectName = "[Update Caller]";

    static void AddUpdateCallback(Callback callback);
    // Removes the last occurrence of the callback.
    static void RemoveUpdateCallback(const Callback& callback);
    static Infrastructure::ICoroutineRunner& GetCoroutineRunner();

    Engine::CoroutineHandle StartCoroutine(Engine::Task<> routine) override {
        return Component::StartCoroutine(std::move(routine));
    }
    void StopCoroutine(Engine::CoroutineHandle handle) override { Component::StopCoroutine(handle); }

protected:
    void Update() override;

private:
    static UpdateCaller& InitIfNeed();

    static inline Engine::Ref<UpdateCaller> instance;
    std::vector<Callback> _updateCallback;
};

} // namespace Tools
