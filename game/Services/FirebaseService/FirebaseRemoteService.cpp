#include "game/Services/FirebaseService/FirebaseRemoteService.h"

#include "engine/core/Log.h"
#include "game/Services/FirebaseService/RemoteConfigVariables.h"

namespace Services::FirebaseService {

using Engine::Debug;
using CurrentBranch = RemoteConfigVariables::CurrentBranch;

FirebaseRemoteService::FirebaseRemoteService(Engine::IRemoteConfigClient* remoteClient,
                                             Engine::IAnalyticsClient* analyticsClient)
    : _remoteClient(remoteClient), _analyticsClient(analyticsClient) {
    RemoteConfigVariables::Defaults::ForEach([this](std::string_view key, std::string_view value) {
        _defaults.emplace(std::string(key), std::string(value));
    });
}

// Each completion may arrive on a worker thread of the client and continues on the game's thread.
void FirebaseRemoteService::Initialize() {
    if (_remoteClient == nullptr) {
        return;
    }
    _remoteClient->SetDefaults(_defaults, _mainThread.Wrap([this] { Fetch(); }));
}

// The branch is read once the fetched values are active, so that a fetch takes effect in this run.
void FirebaseRemoteService::Fetch() {
    Debug::Log("Fetching data...");
    _remoteClient->Fetch(_cacheExpiration, _mainThread.Wrap<bool>([this](bool) {
        _remoteClient->Activate(_mainThread.Wrap<bool>([this](bool) { EnableAb(); }));
    }));
}

void FirebaseRemoteService::EnableAb() {
    const std::string remoteStatus = GetRemoteString(RemoteConfigVariables::Keys::Complexity);
    CurrentBranch::SetValue(remoteStatus);
    if (!remoteStatus.empty()) {
        Debug::Log("New " + std::string(_complexityBranch.Name()) +
                   " a/b testing branch set. Now is <color=red>" + remoteStatus + "</color>");
    }
    ReportBranch();
    _onABDownload.Raise(remoteStatus);
    Debug::Log("EnableAB complexity " + CurrentBranch::Value());
}

void FirebaseRemoteService::SetDefault() {
    ReportBranch();
}

// Any stored text but "Base" plays the other table, so it is reported as the new branch.
void FirebaseRemoteService::ReportBranch() {
    if (_analyticsClient == nullptr) {
        return;
    }
    const BranchType side = CurrentBranch::IsDefault() ? BranchType::Default : BranchType::New;
    _analyticsClient->SetUserProperty(_complexityBranch.Name(), _complexityBranch.GetValue(side));
}

// Without a client, the in-app defaults answer, as a client does before its first fetch.
std::string FirebaseRemoteService::GetRemoteString(std::string_view key) const {
    if (_remoteClient != nullptr) {
        return _remoteClient->GetString(key);
    }
    const auto found = _defaults.find(std::string(key));
    return found != _defaults.end() ? found->second : std::string();
}

double FirebaseRemoteService::GetRemoteDouble(std::string_view key) const {
    return _remoteClient != nullptr ? _remoteClient->GetDouble(key) : 0.0;
}

long long FirebaseRemoteService::GetRemoteLong(std::string_view key) const {
    return _remoteClient != nullptr ? _remoteClient->GetLong(key) : 0;
}

bool FirebaseRemoteService::GetRemoteBool(std::string_view key) const {
    return _remoteClient != nullptr && _remoteClient->GetBool(key);
}

} // namespace Services::FirebaseService
