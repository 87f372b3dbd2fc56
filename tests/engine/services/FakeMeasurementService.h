/*
 * Runs a loopback HTTP server that records analytics requests, notes what is wrong with them and
 * replies from a script. Collect does this for both paths: it parses the request, lets Check list
 * the problems, picks the answer, keeps the events if that answer is a success, and then waits if
 * the answer is a held one. Problems never change the reply, so a test has to look at Problems()
 * itself. One mutex guards the records, and one condition variable tells waiting tests and held
 * answers about changes.
 */
#pragma once

#include "tests/support/LoopbackServer.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A local stand-in for the analytics collection service on 127.0.0.1: collect and validation requests
// of JSON events, checked against the protocol's documented rules (what breaks them is recorded as a
// problem). Unscripted requests are answered as the service answers, 204 without a body, and their events
// are taken. Answers can be scripted ahead, including ones that never end or that wait to be released.
class FakeMeasurementService {
public:
    // Default values describe an unscripted reply, 204 without a body. When endlessBytes is set,
    // it takes precedence over body.
    struct Answer {
        Answer() = default;
        Answer(int status, std::string body = {},
               std::vector<std::pair<std::string, std::string>> headers = {})
            : status(status), body(std::move(body)), headers(std::move(headers)) {}
        // A body of `bytes` bytes sent in chunks, with no length announced.
        static Answer Endless(int status, std::size_t bytes) {
            Answer answer(status);
            answer.endlessBytes = bytes;
            return answer;
        }
        // An answer that waits until Release() (or the end of the fake).
        static Answer Held() {
            Answer answer;
            answer.hold = true;
            return answer;
        }

        int status = 204;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::size_t endlessBytes = 0;
        bool hold = false;
    };

    // The two ids are optional so that a parameter left out differs from one sent empty. The body
    // is a discarded JSON value when the text could not be parsed.
    struct Request {
        std::string path;
        std::string apiSecret;
        std::optional<std::string> measurementId;
        std::optional<std::string> firebaseAppId;
        // Size of the text as it arrived, before parsing, which is what the size rule applies to.
        std::size_t bodyBytes = 0;
        nlohmann::json body;
    };

    explicit FakeMeasurementService(std::string apiSecret) : _apiSecret(std::move(apiSecret)) {
        for (const char* path : {"/mp/collect", "/debug/mp/collect"}) {
            _server.Post(path, [this](const httplib::Request& request, httplib::Response& response) {
                Collect(request, response);
            });
        }
        _running.emplace(_server);
    }
    // The server has to stop here, not with the members: _running is declared before the mutex,
    // the condition variable and the records, so by default it would be destroyed after them while
    // handlers might still use them. Release() comes first so that no handler is left waiting.
    ~FakeMeasurementService() {
        Release();
        _running.reset();
    }
    FakeMeasurementService(const FakeMeasurementService&) = delete;
    FakeMeasurementService& operator=(const FakeMeasurementService&) = delete;

    [[nodiscard]] std::string BaseUrl() const {
        return "http://127.0.0.1:" + std::to_string(_running->Port());
    }

    // Both paths draw from this one queue in order of arrival, and every request uses up an
    // answer, even one with problems.
    void Script(std::vector<Answer> answers) {
        const std::lock_guard lock(_mutex);
        _script.insert(_script.end(), answers.begin(), answers.end());
    }
    void Release() {
        {
            const std::lock_guard lock(_mutex);
            // Stays set, so answers marked as held that come after a Release() go out without
            // waiting.
            _released = true;
        }
        _changed.notify_all();
    }

    // Waits (at most 10 s) until `done` holds for the requests so far.
    template <class Predicate>
    bool WaitFor(Predicate done) {
        // The predicate runs with the mutex held, so it must use the counting methods below.
        // Requests(), Taken() and Problems() lock for themselves and would block on the same
        // mutex. The result is false if the time runs out first.
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return done(*this); });
    }

    [[nodiscard]] std::vector<Request> Requests() const { return Read(_requests); }
    // The events of the requests answered with success, in arrival order.
    [[nodiscard]] std::vector<nlohmann::json> Taken() const { return Read(_taken); }
    [[nodiscard]] std::vector<std::string> Problems() const { return Read(_problems); }

    // For WaitFor's predicates, which run under the lock.
    [[nodiscard]] std::size_t RequestCount() const { return _requests.size(); }
    [[nodiscard]] std::size_t TakenCount() const { return _taken.size(); }
    [[nodiscard]] bool Holding() const { return _holding; }

private:
    template <class T>
    T Read(const T& value) const {
        // The argument is a reference to a member, so nothing is read until the lock is held; the
        // copy is then made under it.
        const std::lock_guard lock(_mutex);
        return value;
    }

    static std::size_t Characters(const std::string& text) {
        std::size_t count = 0;
        for (const char c : text) {
            // Counts the UTF-8 bytes that do not continue a character. For "é", stored as C3 A9,
            // C3 counts and A9, whose top bits are 10, does not, which gives 1.
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return count;
    }

    // Expects the caller to hold the lock, as it writes to the list of problems directly. Faults
    // that leave later checks possible are noted and passed over; a body without a usable identity
    // or events list ends the check.
    void Check(const Request& request) {
        static const std::regex Name("[A-Za-z][A-Za-z0-9_]*");
        const auto problem = [this](std::string text) { _problems.push_back(std::move(text)); };
        if (request.apiSecret != _apiSecret) {
            problem("api_secret");
        }
        // Equal means both or neither were given; exactly one is required.
        if (request.measurementId.has_value() == request.firebaseAppId.has_value()) {
            problem("one of measurement_id and firebase_app_id");
        }
        if (request.bodyBytes >= 130'000) {
            problem("body of " + std::to_string(request.bodyBytes) + " bytes");
        }
        // A copy: looking up a missing key then gives null instead of failing.
        nlohmann::json body = request.body;
        // Again exactly one of the two identities is allowed, and a request with a measurement id
        // must use client_id.
        if (!body.is_object() || body.contains("client_id") == body.contains("app_instance_id") ||
            (request.measurementId && !body.contains("client_id"))) {
            return problem("the body's identity");
        }
        const auto& events = body["events"];
        if (!events.is_array() || events.empty() || events.size() > 25) {
            return problem("events list");
        }
        // Each event is copied for the same reason as the body: looking up missing params or a
        // missing timestamp gives null, which then fails its type check.
        for (auto event : events) {
            const std::string name = event.value("name", "");
            // An empty or missing name fails the pattern, which needs at least one letter. Params
            // may be empty but must be an object.
            if (name.size() > 40 || !std::regex_match(name, Name) || !event["params"].is_object() ||
                event["params"].size() > 25 || !event["timestamp_micros"].is_number_integer()) {
                problem("event " + name);
                // The parameters of a faulty event are not looked at, but the remaining events
                // are.
                continue;
            }
            for (const auto& [key, value] : event["params"].items()) {
                // Names are limited in bytes, text values in characters, so 100 times "é" passes
                // although it takes 200 bytes. Values of other types have no limit here.
                if (key.size() > 40 || !std::regex_match(key, Name) ||
                    (value.is_string() && Characters(value.get<std::string>()) > 100)) {
                    problem("parameter " + key);
                }
            }
        }
        const auto properties = body.find("user_properties");
        // User properties may be left out altogether; they are checked only when present.
        if (properties == body.end()) {
            return;
        }
        if (!properties->is_object() || properties->size() > 25) {
            return problem("user_properties");
        }
        for (const auto& [key, value] : properties->items()) {
            if (key.size() > 24 || !value.is_object() || !value.contains("value") ||
                !value["value"].is_string() || Characters(value["value"].get<std::string>()) > 36) {
                problem("user property " + key);
            }
        }
    }

    void Collect(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        Request seen{request.path,        request.get_param_value("api_secret"),
                     std::nullopt,        std::nullopt,
                     request.body.size(), nlohmann::json::parse(request.body, nullptr, false)};
        if (request.has_param("measurement_id")) {
            seen.measurementId = request.get_param_value("measurement_id");
        }
        if (request.has_param("firebase_app_id")) {
            seen.firebaseAppId = request.get_param_value("firebase_app_id");
        }
        if (request.get_header_value("Content-Type") != "application/json") {
            _problems.push_back("content type");
        }
        Check(seen);
        Answer answer;
        if (!_script.empty()) {
            answer = _script.front();
            _script.pop_front();
        }
        // Events of a request answered with an error are not taken. If a script gives 500 and then
        // 204 to the same batch sent twice, Taken() holds it once while Requests() holds both.
        if (answer.status >= 200 && answer.status <= 299 && seen.body.is_object() &&
            seen.body.contains("events") && seen.body["events"].is_array()) {
            for (const auto& event : seen.body["events"]) {
                _taken.push_back(event);
            }
        }
        // Stored before any waiting, so a test can already see a held request and its events.
        _requests.push_back(std::move(seen));
        if (answer.hold) {
            _holding = true;
            _changed.notify_all();
            // The wait gives up the lock, which lets the test inspect the records and other
            // requests come through.
            _changed.wait(lock, [this] { return _released; });
        }
        _changed.notify_all();
        // From here on only the local answer and this request's response are used, so the lock is
        // not needed while replying.
        lock.unlock();

        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            response.set_header(name, value);
        }
        if (answer.endlessBytes > 0) {
            const std::size_t total = answer.endlessBytes;
            // Whole chunks of 16384 bytes are sent, so the total is rounded up: for 20000 bytes,
            // chunks go out at offsets 0 and 16384, and at 32768 the body ends. It also ends when
            // the client stops reading and a write fails. The total is captured by value because
            // this runs after Collect has returned.
            response.set_chunked_content_provider(
                "application/json", [total](std::size_t offset, httplib::DataSink& sink) {
                    const std::string chunk(16 * 1024, ' ');
                    if (offset >= total || !sink.write(chunk.data(), chunk.size())) {
                        sink.done();
                    }
                    return true;
                });
        } else if (!answer.body.empty()) {
            response.set_content(answer.body, "application/json");
        }
    }

    std::string _apiSecret;
    httplib::Server _server;
    std::optional<ServerThread> _running;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Answer> _script;
    std::vector<Request> _requests;
    std::vector<nlohmann::json> _taken;
    std::vector<std::string> _problems;
    bool _holding = false;
    bool _released = false;
};

} // namespace TestSupport
