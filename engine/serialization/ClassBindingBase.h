#pragma once

namespace Engine::Serialization {

// What a Schema keeps of every ClassBinding<T>, whatever its T.
class ClassBindingBase {
public:
    virtual ~ClassBindingBase() = default;
};

} // namespace Engine::Serialization
