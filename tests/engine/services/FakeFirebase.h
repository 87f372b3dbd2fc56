/*
 * Runs an HTTP server on the loopback address that plays three routes: registering an
 * installation, renewing its auth token and fetching the template. Each request goes through
 * Handle, which counts it, checks what the routes have in common, passes it to the route's own
 * method and then lets a scripted answer replace the real one. Tokens issued by the first two
 * routes are what the third one accepts, so a client has to call them in that order. The server's
 * handlers and the test's thread share all changing state under one mutex.
 */
#pragma once

#include "tests/support/LoopbackServer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace TestSupport {

// A local stand-in for the installations service and the remote-configuration fetch of one project, on
// 127.0.0.1. It registers installations, hands out auth tokens against their refresh tokens and serves
// its template to installations with a valid token, checking every request as the services do; what it
// found wrong is listed in Problems(). Answers can be scripted ahead of the real ones, per route.
class FakeFirebase {
public:
    // Keys both the request counters and the scripted answers, so that each route has its own
    // count and its own queue.
    enum class Route { Create, Token, Fetch };

    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        // The connection drops after the first bytes of a longer promised body.
        bool truncated = false;
    };

    // The capture groups in the patterns reach the handlers as matches[1], the project, and
    // matches[2], the installation. The handlers keep a pointer to this object, which is why it
    // can be neither copied nor assigned.
    FakeFirebase(std::string projectId, std::string appId, std::string apiKey)
        : _projectId(std::move(projectId)), _appId(std::move(appId)), _apiKey(std::move(apiKey)) {
        _server.Post(R"(/v1/projects/([^/]+)/installations)",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         Handle(Route::Create, request, response);
                     });
        _server.Post(R"(/v1/projects/([^/]+)/installations/([^/]+)/authTokens:generate)",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         Handle(Route::Token, request, response);
                     });
        _server.Post(R"(/v1/projects/([^/]+)/namespaces/firebase:fetch)",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         Handle(Route::Fetch, request, response);
                     });
        // Comes after the routes are registered, so the first request already finds its handler.
        _running.emplace(_server);
    }
    // Lets a held fetch go before the members are destroyed; otherwise its handler would sit out
    // the rest of its 20-second wait.
    ~FakeFirebase() { Release(); }
    FakeFirebase(const FakeFirebase&) = delete;
    FakeFirebase& operator=(const FakeFirebase&) = delete;

    [[nodiscard]] std::string BaseUrl() const {
        return "http://127.0.0.1:" + std::to_string(_running->Port());
    }

    // The template the fetch serves from now on; without one the answer is "NO_TEMPLATE".
    void SetTemplate(std::map<std::string, std::string> entries, int version) {
        const std::lock_guard lock(_mutex);
        _template = std::move(entries);
        _version = version;
    }
    // Appends to what is still queued for the route. One answer is used up per request that passes
    // the route's checks; a refused request leaves the queue as it was.
    void Script(Route route, std::vector<Answer> answers) {
        const std::lock_guard lock(_mutex);
        auto& queue = _script[route];
        queue.insert(queue.end(), answers.begin(), answers.end());
    }
    void SetTokenLifetime(std::string expiresIn) {
        const std::lock_guard lock(_mutex);
        _tokenLifetime = std::move(expiresIn);
    }
    // As if the project's installations were deleted: their refresh and auth tokens stop working.
    void ForgetInstallations() {
        const std::lock_guard lock(_mutex);
        // The counter and the list of issued tokens stay, so later tokens never repeat earlier
        // ones and Secrets() still covers those that were forgotten.
        _installations.clear();
    }
    // Auth tokens handed out so far stop working; refresh tokens still do.
    void RevokeAuthTokens() {
        const std::lock_guard lock(_mutex);
        for (auto& [fid, installation] : _installations) {
            // Empty marks a revoked token. Fetch refuses it explicitly, because a request without
            // a token also reads as an empty string and would otherwise match.
            installation.authToken.clear();
        }
    }
    // Fetches wait in the server until Release(); HoldingFetches() tells when one is waiting.
    void HoldFetches() {
        const std::lock_guard lock(_mutex);
        _hold = true;
    }
    void Release() {
        {
            const std::lock_guard lock(_mutex);
            _hold = false;
        }
        _released.notify_all();
    }
    // Gives false when no fetch began to wait within the limit. The same condition variable serves
    // both directions: the test waits here for a held fetch, and the fetch waits for Release().
    [[nodiscard]] bool WaitUntilAFetchIsHeld(std::chrono::seconds limit) {
        std::unique_lock lock(_mutex);
        return _released.wait_for(lock, limit, [this] { return _held > 0; });
    }

    // Counts every request that reached the route, refused ones and those with a scripted answer
    // included.
    [[nodiscard]] int Requests(Route route) const {
        const std::lock_guard lock(_mutex);
        const auto found = _requests.find(route);
        return found != _requests.end() ? found->second : 0;
    }
    [[nodiscard]] std::vector<std::string> Problems() const {
        const std::lock_guard lock(_mutex);
        return _problems;
    }
    // Every credential the fake handed out, to check that none reaches a log.
    [[nodiscard]] std::vector<std::string> Secrets() const {
        const std::lock_guard lock(_mutex);
        std::vector<std::string> secrets = _issued;
        secrets.push_back(_apiKey);
        return secrets;
    }
    [[nodiscard]] std::vector<std::string> IfNoneMatchSeen() const {
        const std::lock_guard lock(_mutex);
        return _ifNoneMatch;
    }
    [[nodiscard]] std::vector<std::string> FidsRegistered() const {
        const std::lock_guard lock(_mutex);
        return _fids;
    }

    // Builds the error body the real answers use, for example
    // {"error":{"code":404,"message":"..."}}. It is public so that tests can put such errors into
    // a script.
    static Answer Error(int status, std::string_view message) {
        return Answer{
            status, nlohmann::json{{"error", {{"code", status}, {"message", message}}}}.dump(), {}, false};
    }

private:
    struct Installation {
        std::string refreshToken;
        std::string authToken;
    };

    // Holds the lock from here to the end, except while a fetch waits, so Create, Token, Fetch and
    // Problem work on the shared state without locking. Locking again inside them, or calling a
    // public accessor from them, would block on the same mutex.
    void Handle(Route route, const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        ++_requests[route];
        // The content type must match exactly; even an added charset parameter counts as a
        // problem.
        if (request.get_header_value("x-goog-api-key") != _apiKey || request.matches[1] != _projectId ||
            request.get_header_value("Content-Type") != "application/json") {
            return Problem("api key, project or content type", response, Error(403, "API key not valid."));
        }
        // With exceptions switched off, unreadable text gives a discarded value, which is not an
        // object and so is refused below together with arrays and plain values.
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) {
            return Problem("body " + request.body, response, Error(400, "Invalid JSON payload received."));
        }
        if (route == Route::Fetch && _hold) {
            ++_held;
            _released.notify_all();
            // Waiting gives up the lock, so other routes and the accessors go on working. After 20
            // seconds the fetch proceeds as if released, which keeps a forgotten Release() from
            // hanging the server.
            _released.wait_for(lock, std::chrono::seconds(20), [this] { return !_hold; });
        }
        // The real work is done even when a scripted answer follows. A scripted 500 on Create, for
        // instance, still leaves the installation registered and its tokens issued, as when a
        // service acts but its reply goes wrong.
        const bool sound = route == Route::Create  ? Create(body, response)
                           : route == Route::Token ? Token(request, body, response)
                                                   : Fetch(request, body, response);
        if (!sound) {
            return;
        }
        auto& queue = _script[route];
        if (!queue.empty()) {
            // Copied, not referenced, because pop_front destroys the queue's element before it is
            // sent.
            const Answer answer = queue.front();
            queue.pop_front();
            Send(response, answer);
        }
    }

    bool Create(const nlohmann::json& body, httplib::Response& response) {
        // An id is 22 characters long and starts with c, d, e or f. In base64 these are the values
        // 28 to 31, so the first four bits are 0111.
        static const std::regex fidForm("[cdef][A-Za-z0-9_-]{21}");
        // A missing field reads as an empty string here and in the checks below, and so fails
        // them.
        const std::string fid = body.value("fid", "");
        if (!std::regex_match(fid, fidForm) || body.value("appId", "") != _appId ||
            body.value("authVersion", "") != "FIS_v2" || body.value("sdkVersion", "").empty()) {
            Problem("create " + body.dump(), response, Error(400, "Request contains an invalid argument."));
            return false;
        }
        const auto number = std::to_string(++_counter);
        // Registering the same id again replaces both tokens, and the earlier pair stops working.
        // One counter numbers both routes: a first registration gives refresh-1 and auth-1, and a
        // renewal after it gives auth-2.
        _installations[fid] = {"refresh-" + number, "auth-" + number};
        _issued.insert(_issued.end(), {"refresh-" + number, "auth-" + number});
        _fids.push_back(fid);
        Send(response,
             {200,
              nlohmann::json{{"name", "projects/" + _projectId + "/installations/" + fid},
                             {"fid", fid},
                             {"refreshToken", "refresh-" + number},
                             {"authToken", {{"token", "auth-" + number}, {"expiresIn", _tokenLifetime}}}}
                  .dump(),
              {},
              false});
        return true;
    }

    bool Token(const httplib::Request& request, const nlohmann::json& body, httplib::Response& response) {
        const auto found = _installations.find(request.matches[2]);
        if (found == _installations.end()) {
            // Answered without an entry in Problems(), since a well-behaved client gets here too
            // after ForgetInstallations().
            Send(response, Error(404, "Requested entity was not found."));
            return false;
        }
        if (request.get_header_value("Authorization") != "FIS_v2 " + found->second.refreshToken) {
            Problem("authorization", response, Error(401, "Request had invalid authentication credentials."));
            return false;
        }
        // The test for the key comes first because indexing a constant JSON object with a missing
        // key is undefined.
        if (!body.contains("installation") || !body["installation"].is_object() ||
            body["installation"].value("appId", "") != _appId) {
            Problem("token " + body.dump(), response, Error(400, "Request contains an invalid argument."));
            return false;
        }
        // Replaces the previous auth token, which fetches then refuse; the refresh token stays the
        // same.
        found->second.authToken = "auth-" + std::to_string(++_counter);
        _issued.push_back(found->second.authToken);
        Send(response,
             {200,
              nlohmann::json{{"token", found->second.authToken}, {"expiresIn", _tokenLifetime}}.dump(),
              {},
              false});
        return true;
    }

    bool Fetch(const httplib::Request& request, const nlohmann::json& body, httplib::Response& response) {
        const auto found = _installations.find(body.value("appInstanceId", ""));
        if (found == _installations.end() || found->second.authToken.empty() ||
            body.value("appInstanceIdToken", "") != found->second.authToken) {
            // Like the 404 in Token, this is not a problem to report: a client with a revoked or
            // replaced token is expected to be told so and to renew it.
            Send(response, Error(401, "Request is missing required authentication credential."));
            return false;
        }
        if (body.value("appId", "") != _appId) {
            Problem("fetch " + body.dump(), response, Error(400, "Request contains an invalid argument."));
            return false;
        }
        // Recorded only once the token and app id have passed, with an empty string for a request
        // that sent no such header. Entries therefore line up with accepted fetches, not with
        // Requests(Route::Fetch).
        _ifNoneMatch.push_back(request.get_header_value("If-None-Match"));
        if (!_template) {
            Send(response, {200, R"({"state":"NO_TEMPLATE"})", {}, false});
            return true;
        }
        // The tag depends on the version alone. New entries set under the same version would still
        // be answered 304 to a client that holds that tag, so a test must change the version along
        // with them.
        const std::string etag = "etag-" + std::to_string(_version);
        if (request.get_header_value("If-None-Match") == etag) {
            Send(response, {304, "", {{"ETag", etag}}, false});
            return true;
        }
        // A template that was set but has no entries is EMPTY_CONFIG, which differs from having
        // none at all, NO_TEMPLATE above.
        const nlohmann::json answer = {{"state", _template->empty() ? "EMPTY_CONFIG" : "UPDATE"},
                                       {"entries", *_template},
                                       {"templateVersion", std::to_string(_version)}};
        Send(response, {200, answer.dump(), {{"ETag", etag}}, false});
        return true;
    }

    void Problem(std::string problem, httplib::Response& response, const Answer& answer) {
        _problems.push_back(std::move(problem));
        Send(response, answer);
    }
    static void Send(httplib::Response& response, const Answer& answer) {
        response.status = answer.status;
        // A scripted answer is sent over a response the route has already filled, so the real
        // one's headers, such as its ETag, and its body have to go first.
        response.headers.clear();
        response.body.clear();
        for (const auto& [name, value] : answer.headers) {
            response.set_header(name, value);
        }
        if (!answer.truncated) {
            response.set_content(answer.body, "application/json");
            return;
        }
        // For a body of 10 bytes, 5 are written under an announced length of 10; returning false
        // then makes the library break off. The part is captured by value because the provider
        // runs after this method has returned.
        const std::string part = answer.body.substr(0, answer.body.size() / 2);
        response.set_content_provider(answer.body.size(), "application/json",
                                      [part](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          sink.write(part.data(), part.size());
                                          return false;
                                      });
    }

    std::string _projectId;
    std::string _appId;
    std::string _apiKey;
    httplib::Server _server;

    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::map<Route, std::deque<Answer>> _script;
    std::map<Route, int> _requests;
    std::map<std::string, Installation> _installations;
    // No value means that no template was ever set; an empty map is a template without entries.
    std::optional<std::map<std::string, std::string>> _template;
    int _version = 0;
    int _counter = 0;
    std::string _tokenLifetime = "604800s";
    bool _hold = false;
    int _held = 0;
    std::vector<std::string> _problems;
    std::vector<std::string> _issued;
    std::vector<std::string> _ifNoneMatch;
    std::vector<std::string> _fids;
    // Last: the server thread starts once everything it uses exists, and stops first.
    std::optional<ServerThread> _running;
};

} // namespace TestSupport
