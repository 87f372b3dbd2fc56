#pragma once

#include "engine/resources/Template.h"
#include "game/AssetManagement/IAssets.h"
#include "game/Services/IParticlesFactory.h"
#include "game/Services/ServicePtr.h"

#include <map>
#include <memory>
#include <string>

namespace Services {

// Effects come from "VFX/<name>". Each template is looked up once and kept for the whole run, a missing one
// too, so every later use of a missing effect fails the same way.
class ParticlesFactory final : public IParticlesFactory {
public:
    static constexpr std::string_view AssetsPath = "VFX";

    explicit ParticlesFactory(ServicePtr<AssetManagement::IAssets> assets);

    void Initialization() override {}
    void Instantiate(std::string_view name, const Engine::Vector3& position) override;

private:
    ServicePtr<AssetManagement::IAssets> _assets;
    std::map<std::string, std::shared_ptr<const Engine::Template>, std::less<>> _hashTemplates;
};

} // namespace Services
