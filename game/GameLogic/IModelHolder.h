#pragma once

namespace GameLogic {

class Model;

// A place that holds one item.
class IModelHolder {
public:
    virtual ~IModelHolder() = default;
    virtual void SetModelIntoHolder(Model& model) = 0;
    virtual void Clean() = 0;
};

} // namespace GameLogic
