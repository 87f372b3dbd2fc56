/*
 * Finds resources by path and keeps what it has loaded. Text is read from disk on first request
 * and then shared from a cache; data assets are made by their registered factory on first request
 * and kept as well. Templates are held as builders and run anew for each Instantiate, which goes
 * through Spawn to create objects in the current World.
 */
#include "engine/resources/ResourceStore.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cassert>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

// Not owned: whoever sets it must keep the store alive until it is replaced or cleared.
ResourceStore* currentStore = nullptr;

} // namespace

// Compares whole path components, so "a/../b" is refused but "a..b" passes.
bool ResourceStore::IsResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

ResourceStore& ResourceStore::Current() {
    assert(currentStore && "no App is running");
    return *currentStore;
}

void ResourceStore::SetCurrent(ResourceStore* store) {
    currentStore = store;
}

// Matches on the stem, so any extension will do; if two files share a stem, the first in the
// directory's unspecified order wins. With the error code, a missing folder yields an empty path
// instead of an exception.
std::filesystem::path ResourceStore::FindFile(std::string_view path) const {
    const std::filesystem::path relative(path);
    const std::filesystem::path folder = _root / relative.parent_path();
    const std::string stem = relative.filename().string();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().stem() == stem && entry.path().has_extension()) {
            return entry.path();
        }
    }
    return {};
}

// Only successful loads are cached, so a missing file is searched for again on each call.
std::shared_ptr<const TextAsset> ResourceStore::LoadText(std::string_view path) {
    if (const auto it = _texts.find(path); it != _texts.end()) {
        return it->second;
    }
    if (!IsResourcePath(path)) {
        Debug::LogError("Not a resource path: " + std::string(path));
        return nullptr;
    }
    const std::filesystem::path file = FindFile(path);
    if (file.empty()) {
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Debug::LogError("Could not read resource " + file.string());
        return nullptr;
    }
    auto asset = std::make_shared<const TextAsset>(file.stem().string(), content.str());
    _texts.emplace(std::string(path), asset);
    return asset;
}

void ResourceStore::RegisterTemplate(std::string path, Template::Builder builder) {
    // The path is copied here before the next line moves it into the key. Registering a path again
    // destroys the old Template, and with it pointers FindTemplate gave out.
    auto source = std::make_unique<Template>(path, std::move(builder));
    _templates[std::move(path)] = std::move(source);
}

const Template* ResourceStore::FindTemplate(std::string_view path) const {
    const auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : it->second.get();
}

std::any* ResourceStore::FindOrMakeAsset(std::string_view path, std::type_index type) {
    // The type is part of the key, so one path can hold assets of several types, and LoadAsset's
    // any_cast meets the type it stored.
    const Key key{std::string(path), type};
    if (const auto it = _assets.find(key); it != _assets.end()) {
        return &it->second;
    }
    const auto factory = _assetFactories.find(key);
    if (factory == _assetFactories.end()) {
        return nullptr;
    }
    return &_assets.emplace(key, factory->second()).first->second;
}

GameObject& ResourceStore::Instantiate(const Template& source, Transform* parent) {
    return Spawn(source, parent, nullptr, nullptr);
}

GameObject& ResourceStore::Instantiate(const Template& source, const Vector3& position,
                                       const Quaternion& rotation, Transform* parent) {
    return Spawn(source, parent, &position, &rotation);
}

GameObject& ResourceStore::Spawn(const Template& source, Transform* parent, const Vector3* position,
                                 const Quaternion* rotation) {
    World& world = World::Current();
    // Awake and OnEnable wait until the whole hierarchy exists with its fields set.
    World::BuildScope scope(world);
    GameObject& root = world.CreateGameObject(source.Name());
    if (parent) {
        root.GetTransform().SetParent(parent, false);
    }
    source.Build(root);
    // Applied after Build, so the caller's pose overrides one the builder gave the root.
    if (position && rotation) {
        root.GetTransform().SetPositionAndRotation(*position, *rotation);
    }
    return root;
}

} // namespace Engine
