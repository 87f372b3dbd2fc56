#pragma once

#include "engine/resources/ResourceStore.h"
#include "engine/tasks/Awaitables.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// The game's spelling of resource loading: Load<TextAsset>, Load<Template>, or Load<T> of a data asset.
class Resources {
public:
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        ResourceStore& store = ResourceStore::Current();
        if constexpr (std::is_same_v<T, TextAsset>) {
            return store.LoadText(path);
        } else if constexpr (std::is_same_v<T, Template>) {
            const Template* found = store.FindTemplate(path);
            // Templates live as long as the store; the handle does not own them.
            return found ? std::shared_ptr<const Template>(std::shared_ptr<const Template>{}, found)
                         : nullptr;
        } else {
            return store.LoadAsset<T>(path);
        }
    }

    // Completes on a later frame, as a load from storage would.
    template <class T>
    static Task<std::shared_ptr<const T>> LoadAsync(std::string path) {
        co_await NextFrame();
        co_return Load<T>(path);
    }

    static GameObject& Instantiate(const Template& source, Transform* parent = nullptr) {
        return ResourceStore::Current().Instantiate(source, parent);
    }
    static GameObject& Instantiate(const Template& source, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr) {
        return ResourceStore::Current().Instantiate(source, position, rotation, parent);
    }
};

} // namespace Engine
