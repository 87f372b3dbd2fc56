#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Tools {

// How a value exactly halfway between two roundings is rounded.
enum class MidpointRounding { ToEven, AwayFromZero };

class Extensions {
public:
    // count elements drawn at random without repeats, in the order drawn; nothing when the list is shorter.
    template <class T>
    [[nodiscard]] static std::optional<std::vector<T>> GetRandomCount(const std::vector<T>& list, int count) {
        if (count < 0 || static_cast<int>(list.size()) < count) {
            return std::nullopt;
        }
        std::vector<T> left = list;
        std::vector<T> picked;
        picked.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int index = Engine::Random::Range(0, static_cast<int>(left.size()));
            picked.push_back(left[static_cast<std::size_t>(index)]);
            // The first equal occurrence goes, as a list's Remove does.
            left.erase(std::find(left.begin(), left.end(), picked.back()));
        }
        return picked;
    }

    // "a, b, c": the elements' texts for the log.
    template <class T>
    [[nodiscard]] static std::string ListToString(const std::vector<T>& list) {
        std::ostringstream text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) {
                text << ", ";
            }
            text << list[i];
        }
        return text.str();
    }

    // Each component rounded to that many decimals with the given midpoint rule.
    [[nodiscard]] static Engine::Vector3 Round(const Engine::Vector3& vector, MidpointRounding type,
                                               int digits);
    // All three components at most num.
    [[nodiscard]] static bool IsSmaller(const Engine::Vector3& vector, float num) {
        return vector.x <= num && vector.y <= num && vector.z <= num;
    }
    // Any component at least num.
    [[nodiscard]] static bool IsBigger(const Engine::Vector3& vector, float num) {
        return vector.x >= num || vector.y >= num || vector.z >= num;
    }
};

class ColorExtensions {
public:
    [[nodiscard]] static Engine::Color WithAlpha(Engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
};

} // namespace Tools
