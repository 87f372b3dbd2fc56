#pragma once

namespace Services {

// Every service of the game. Initialization() runs once, after every service has been constructed, in the
// order of registration; a constructor may use only services registered before it.
class IService {
public:
    virtual ~IService() = default;
    virtual void Initialization() = 0;
};

} // namespace Services
