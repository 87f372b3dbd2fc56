/*
 * Defines the constructors, destructor and object accessor where the object class is complete,
 * because the header only forward-declares it and destroying or creating a held unique_ptr needs
 * the full type.
 */
#include "engine/serialization/NrbfValue.h"

#include "engine/serialization/NrbfObject.h"

namespace Engine::Serialization {

NrbfValue::NrbfValue() = default;
NrbfValue::NrbfValue(bool value) : _data(value) {}
NrbfValue::NrbfValue(std::int32_t value) : _data(value) {}
NrbfValue::NrbfValue(float value) : _data(value) {}
NrbfValue::NrbfValue(std::string value) : _data(std::move(value)) {}
NrbfValue::NrbfValue(const char* value) : _data(std::string(value)) {}
// A null pointer leaves the variant at monostate, so IsNull() reports it like any other null.
NrbfValue::NrbfValue(std::unique_ptr<NrbfObject> value) {
    if (value) {
        _data = std::move(value);
    }
}
NrbfValue::NrbfValue(NrbfObject&& value) : _data(std::make_unique<NrbfObject>(std::move(value))) {}
NrbfValue::NrbfValue(NrbfList value) : _data(std::move(value)) {}
NrbfValue::NrbfValue(NrbfValue&& other) noexcept = default;
NrbfValue& NrbfValue::operator=(NrbfValue&& other) noexcept = default;
NrbfValue::~NrbfValue() = default;

const NrbfObject* NrbfValue::Object() const {
    const auto* object = std::get_if<std::unique_ptr<NrbfObject>>(&_data);
    return object ? object->get() : nullptr;
}

} // namespace Engine::Serialization
