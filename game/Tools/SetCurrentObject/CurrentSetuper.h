#pragma once

#include "engine/core/Log.h"
#include "game/Tools/SetCurrentObject/ICurrentSettable.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tools::SetCurrentObject {

// Shows one element of a named set and hides the others. The elements (pointers, or references to scene
// components) belong to the screen that made the switcher.
template <class T>
requires std::is_base_of_v<ICurrentSettable, T>
class CurrentSetuper {
public:
    // Shows the element of the default name and hides the rest; several of that name are all shown and
    // the last is current; none of that name hides all.
    CurrentSetuper(std::vector<T*> list, std::string_view defaultName) : _list(std::move(list)) {
        for (T* element : _list) {
            const bool isDefault = element->Name() == defaultName;
            element->SetActive(isDefault);
            if (isDefault) {
                _current = element;
            }
        }
    }

    [[nodiscard]] T* Current() const { return _current; }

    // Shows the element of that name (the first in list order) and hides the one shown before.
    T* SetCurrent(std::string_view name) {
        if (_current && _current->Name() == name) {
            return _current;
        }
        T* next = nullptr;
        for (T* element : _list) {
            if (element->Name() == name) {
                next = element;
                break;
            }
        }
        if (!next) {
            // Callers pass only their own constant names: another name is a slip, and nothing changes.
            Engine::Debug::LogError("No element named " + std::string(name) + " to show");
            return _current;
        }
        if (_current) {
            _current->SetActive(false);
        }
        _current = next;
        _current->SetActive(true);
        return _current;
    }

private:
    std::vector<T*> _list;
    T* _current = nullptr;
};

} // namespace Tools::SetCurrentObject
