#pragma once

#include "engine/core/Math.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

class GameObject;
class Transform;

// The packaged resources of the game, found by path without extension: files under the resource folder,
// templates registered by code (built into objects by Instantiate), and data assets made by code.
class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root) : _root(std::move(root)) {}

    static ResourceStore& Current();
    static void SetCurrent(ResourceStore* store);

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }

    // Resource paths name packaged files only: no way up and out of the resource folder.
    [[nodiscard]] static bool IsResourcePath(std::string_view path);

    // "Localization/English" finds Localization/English.csv; null when there is no such file.
    std::shared_ptr<const TextAsset> LoadText(std::string_view path);

    void RegisterTemplate(std::string path, Template::Builder builder);
    [[nodiscard]] const Template* FindTemplate(std::string_view path) const;

    template <class T>
    void RegisterAsset(std::string path, std::function<std::shared_ptr<T>()> factory) {
        _assetFactories[Key{std::move(path), typeid(T)}] = [factory = std::move(factory)] {
            return std::any(std::shared_ptr<T>(factory()));
        };
    }
    // A data asset of type T registered under path, made once and shared; null when absent.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view path) {
        std::any* cached = FindOrMakeAsset(path, typeid(T));
        return cached ? std::any_cast<std::shared_ptr<T>>(*cached) : nullptr;
    }

    GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

private:
    struct Key {
        std::string path;
        std::type_index type;
        bool operator<(const Key& other) const {
            return path != other.path ? path < other.path : type < other.type;
        }
    };

    GameObject& Spawn(const Template& source, Transform* parent, const Vector3* position,
                      const Quaternion* rotation);
    std::any* FindOrMakeAsset(std::string_view path, std::type_index type);
    [[nodiscard]] std::filesystem::path FindFile(std::string_view path) const;

    std::filesystem::path _root;
    std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> _texts;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> _templates;
    std::map<Key, std::function<std::any()>> _assetFactories;
    std::map<Key, std::any> _assets;
};

} // namespace Engine
