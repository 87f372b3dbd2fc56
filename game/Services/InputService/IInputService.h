#pragma once

#include "game/Services/IService.h"

#include <string_view>

namespace Engine {
class Camera;
}

namespace Services::InputService {

// Turns a tap on the play field into a collected item.
class IInputService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.InputService.IInputService";

    // Casts a ray from the camera through the pointer and collects the item free on the field that it hits;
    // with no free cell left, opens the fail window of a full row instead.
    virtual void Click(const Engine::Camera& camera) = 0;
};

} // namespace Services::InputService
