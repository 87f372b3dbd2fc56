#pragma once

#include "engine/core/Math.h"
#include "game/Services/IService.h"

#include <string_view>

namespace Services {

// Plays short particle effects by name; each one removes itself when its burst is over.
class IParticlesFactory : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.IParticlesFactory";

    // Plays the effect at a world position, with no rotation. A missing effect is an error at this call.
    virtual void Instantiate(std::string_view name, const Engine::Vector3& position) = 0;
};

} // namespace Services
