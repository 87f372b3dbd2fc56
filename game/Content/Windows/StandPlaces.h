#pragma once

#include "engine/core/Component.h"

#include <cstddef>

namespace Content::Windows {

// Lays the active places of the new-items window out in centred rows, so that however many new kinds a
// level brings, their stands stand together in the middle of the card. Hidden places take no room.
class StandPlaces final : public Engine::Component {
public:
    static constexpr std::size_t PerRow = 3;
    float placeWidth = 280.0F;
    float placeHeight = 300.0F;

protected:
    void Start() override { Lay(); }
    void LateUpdate() override { Lay(); }

private:
    void Lay();

    // What the last laying saw, so that a settled window changes no rect.
    std::size_t _laidActive = static_cast<std::size_t>(-1);
};

} // namespace Content::Windows
