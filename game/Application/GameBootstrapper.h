#pragma once

#include "engine/core/Component.h"
#include "game/Application/ICoroutineRunner.h"

#include <memory>

namespace Infrastructure {

class Game;

// Carried by the first scene; the first one to start creates the game, later copies do nothing.
// Its object survives scene loads, so the routines it runs (scene loading) do too.
class GameBootstrapper : public Engine::Component, public ICoroutineRunner {
public:
    static inline bool Initialized = false;

    GameBootstrapper();
    ~GameBootstrapper() override;

    Engine::CoroutineHandle StartCoroutine(Engine::Task<> routine) override {
        return Component::StartCoroutine(std::move(routine));
    }
    void StopCoroutine(Engine::CoroutineHandle handle) override { Component::StopCoroutine(handle); }

    [[nodiscard]] Game* GetGame() const { return _game.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<Game> _game;
};

} // namespace Infrastructure
