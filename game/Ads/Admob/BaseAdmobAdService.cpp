/*
 * Runs the load, retry and replace cycle of an advert adapter. The subclass creates the advert; a
 * failed load starts DelayedRequest, which waits and then calls UpdateAd, while a successful load
 * cancels a pending wait. Callbacks pass through the hop from NextGeneration, which checks on the
 * main thread that they still matter.
 */
#include "game/Ads/Admob/BaseAdmobAdService.h"

#include "engine/core/Log.h"
#include "engine/services/ads/IAdNetworkClient.h"
#include "engine/tasks/Awaitables.h"
#include "game/Application/ICoroutineRunner.h"

#include <utility>

namespace Ads {

BaseAdmobAdService::BaseAdmobAdService(Infrastructure::ICoroutineRunner& coroutineRunner,
                                       std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client,
                                       std::string id)
    : _id(std::move(id)), _coroutineRunner(coroutineRunner), _client(std::move(client)) {}

// A retry still pending finds its adapter gone and ends (its life token expires with it).
BaseAdmobAdService::~BaseAdmobAdService() = default;

void BaseAdmobAdService::Initialize() {
    DestroyOldAdIfExists();
    CreateNewAd();
}

void BaseAdmobAdService::UpdateAd() {
    DestroyOldAdIfExists();
    CreateNewAd();
}

void BaseAdmobAdService::HandleAdLoaded() {
    StopDelayedRequest();
}

void BaseAdmobAdService::HandleFailToLoad(const Engine::AdNetwork::AdError& /*error*/) {
    // Stopping first keeps a single retry pending, with its wait restarted by the latest failure.
    StopDelayedRequest();
    _coroutineDelayRequest = _coroutineRunner.StartCoroutine(DelayedRequest(_life, this));
}

BaseAdmobAdService::MainThreadHop BaseAdmobAdService::NextGeneration() {
    const std::uint64_t generation = ++_generation;
    return [client = _client.get(), life = std::weak_ptr<const Engine::LifeToken>(_life), self = this,
            generation](std::function<void()> work) {
        client->RunOnMainThread([life, self, generation, work = std::move(work)] {
            // Life is tested first because self dangles once it has expired. A hop made for
            // generation 3 is dropped once the counter reads 4.
            if (!life.expired() && self->_generation == generation) {
                work();
            }
        });
    };
}

Engine::Task<> BaseAdmobAdService::DelayedRequest(std::weak_ptr<const Engine::LifeToken> life,
                                                  BaseAdmobAdService* self) {
    co_await Engine::Delay(RequestDelay);
    if (life.expired()) {
        co_return;
    }
    // The routine forgets its own handle first; otherwise RetryPending would stay true and
    // StopDelayedRequest could try to stop the routine while it runs.
    self->_coroutineDelayRequest = {};
    self->UpdateAd();
}

void BaseAdmobAdService::StopDelayedRequest() {
    if (_coroutineDelayRequest) {
        _coroutineRunner.StopCoroutine(std::exchange(_coroutineDelayRequest, {}));
    }
}

} // namespace Ads
