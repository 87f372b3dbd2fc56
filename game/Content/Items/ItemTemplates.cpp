/*
 * Reads the item folder at registration and turns each usable JSON file into a template. Each
 * template's callback holds a shared KindModel, which outlives the registering call and carries
 * the description, mesh and hull. The first item built of a kind pays for the geometry, and later
 * ones reuse it.
 */
#include "game/Content/Items/ItemTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "game/Content/Items/ItemDescription.h"
#include "game/GameLogic/Model.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace Content {

namespace {

// The mesh and its collision hull are made on first use and shared by every item of the kind: a level
// spawns dozens of items of a few kinds in its first frames.
struct KindModel {
    ItemDescription description;
    std::shared_ptr<const Engine::Mesh> mesh;
    // Empty until Mesh() has run, which fills it together with the mesh.
    std::vector<Engine::Vector3> hull;

    const std::shared_ptr<const Engine::Mesh>& Mesh() {
        if (!mesh) {
            mesh = std::make_shared<const Engine::Mesh>(description.BuildMesh());
            hull = Engine::MeshCollider::HullOf(mesh->Positions());
        }
        return mesh;
    }
};

void BuildItem(KindModel& kind, Engine::GameObject& root) {
    root.SetLayer(FieldItemLayer);
    // Must come before kind.hull is read below: on the first item of a kind this call is what
    // computes the hull.
    const auto& mesh = kind.Mesh();
    root.AddComponent<Engine::MeshRenderer>(mesh);
    root.AddComponent<Engine::MeshCollider>().SetHullPoints(kind.hull);
    root.AddComponent<Engine::Rigidbody>();
    auto& model = root.AddComponent<GameLogic::Model>();
    model.key = kind.description.key;
    model.positionIntoModelHolder = kind.description.holderPose.position;
    model.rotationIntoModelHolder = kind.description.holderPose.rotation;
    model.positionIntoNewItemWindow = kind.description.newItemsPose.position;
    model.rotationIntoNewItemWindow = kind.description.newItemsPose.rotation;
}

} // namespace

int RegisterItemTemplates(Engine::ResourceStore& resources) {
    const std::filesystem::path folder = resources.Root() / ItemsFolder;
    std::error_code error;
    int registered = 0;
    // With the error code passed in, a folder that can't be opened gives an empty loop rather than
    // an exception, and the error is logged after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // A file that could not be opened leaves the text empty, which is not valid JSON, so it
        // too is logged and skipped.
        auto description = ItemDescription::Parse(text.str());
        if (!description) {
            Engine::Debug::LogError(entry.path().filename().string() + ": " + description.error());
            continue;
        }
        auto kind = std::make_shared<KindModel>(KindModel{std::move(*description), nullptr, {}});
        // The path comes from the key inside the description, not from the file's name.
        const std::string path = std::string(ItemsFolder) + "/" + kind->description.key;
        // Captures the pointer, not the KindModel: copies of the callback still share one mesh and
        // hull.
        resources.RegisterTemplate(path, [kind](Engine::GameObject& root) { BuildItem(*kind, root); });
        ++registered;
    }
    if (error) {
        Engine::Debug::LogError("No item kinds: " + folder.string() + ": " + error.message());
    }
    return registered;
}

} // namespace Content
