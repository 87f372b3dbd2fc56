#pragma once

namespace Ads {

// One adapter of an advert format, as the network's start-up sees it.
class IAdService {
public:
    virtual ~IAdService() = default;
    // Destroys any old advert, creates a new one and starts loading it.
    virtual void Initialize() = 0;
};

} // namespace Ads
