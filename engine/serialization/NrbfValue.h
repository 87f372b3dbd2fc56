#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Serialization {

class NrbfObject;
class NrbfValue;

// The value of a List<T> member.
struct NrbfList {
    std::vector<NrbfValue> items;
    // Length of the recorded _items array; unset means that of a list filled by Add (0, then 4, doubling).
    std::optional<std::int32_t> capacity;
    // The recorded _version; unset means the element count (one Add per element).
    std::optional<std::int32_t> version;
};

// One member value of a registered class. The member's descriptor says which alternative fits:
// int32 for Int32 and Enum, bool, float, string, an object, a list; monostate is null.
class NrbfValue {
public:
    using Data = std::variant<std::monostate, bool, std::int32_t, float, std::string,
                              std::unique_ptr<NrbfObject>, NrbfList>;

    NrbfValue();
    NrbfValue(bool value);
    NrbfValue(std::int32_t value);
    NrbfValue(float value);
    NrbfValue(std::string value);
    NrbfValue(const char* value);
    NrbfValue(std::unique_ptr<NrbfObject> value);
    NrbfValue(NrbfObject&& value);
    NrbfValue(NrbfList value);
    NrbfValue(NrbfValue&& other) noexcept;
    NrbfValue& operator=(NrbfValue&& other) noexcept;
    ~NrbfValue();

    bool IsNull() const { return std::holds_alternative<std::monostate>(_data); }
    template <typename T>
    const T* Get() const {
        return std::get_if<T>(&_data);
    }
    template <typename T>
    T* Get() {
        return std::get_if<T>(&_data);
    }
    // The object held, or nullptr (also for null).
    const NrbfObject* Object() const;
    const Data& Raw() const { return _data; }

private:
    Data _data;
};

} // namespace Engine::Serialization
