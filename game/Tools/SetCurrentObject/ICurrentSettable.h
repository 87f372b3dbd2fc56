#pragma once

#include <string>

namespace Tools::SetCurrentObject {

// One element of a named set that a screen shows one at a time.
class ICurrentSettable {
public:
    virtual ~ICurrentSettable() = default;
    [[nodiscard]] virtual std::string Name() const = 0;
    virtual void SetActive(bool v) = 0;
};

} // namespace Tools::SetCurrentObject
