#pragma once

#include "engine/core/AtomicFile.h"
#include "engine/services/Base64Url.h"
#include "engine/services/SpreadsheetClient.h"
#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/CsvTable.h"
#include "tests/support/LoopbackServer.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// A local stand-in for the spreadsheet service and its token endpoint, on 127.0.0.1. The token endpoint
// checks the signed assertion against the account's public key and its claims; the values endpoint
// checks the bearer token and serves the sheets of a folder of CSV files, cut to the asked range as the
// service cuts it. Answers can be scripted ahead of the real ones.
class FakeSheetsService {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string retryAfter;
    };

    FakeSheetsService(const TestRsaKey& key, std::string clientEmail, std::string sheetID,
                      std::filesystem::path sheets)
        : _key(key), _clientEmail(std::move(clientEmail)), _sheetID(std::move(sheetID)),
          _sheets(std::move(sheets)) {
        _server.Post("/token", [this](const httplib::Request& request, httplib::Response& response) {
            Token(request, response);
        });
        _server.Get(R"(/v4/spreadsheets/([^/]+)/values/(.+))",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Values(request, response);
                    });
        _running.emplace(_server);
    }

    [[nodiscard]] std::string BaseUrl() const {
        return "http://127.0.0.1:" + std::to_string(_running->Port());
    }
    [[nodiscard]] std::string TokenUri() const { return BaseUrl() + "/token"; }

    void ScriptValues(std::vector<Answer> answers) {
        const std::lock_guard lock(_mutex);
        _script.insert(_script.end(), answers.begin(), answers.end());
    }

    [[nodiscard]] int TokenRequests() const { return Read(_tokenRequests); }
    [[nodiscard]] int ValuesRequests() const { return Read(_valuesRequests); }
    // The ranges asked for, as the service decodes them, and the request targets as sent.
    [[nodiscard]] std::vector<std::string> Ranges() const { return Read(_ranges); }
    [[nodiscard]] std::vector<std::string> Targets() const { return Read(_targets); }
    // What the fake found wrong with a request; empty when every request was sound.
    [[nodiscard]] std::vector<std::string> Problems() const { return Read(_problems); }

    static Answer Error(int status, std::string_view message) {
        const nlohmann::json body = {{"error", {{"code", status}, {"message", message}}}};
        return Answer{status, body.dump(), ""};
    }

private:
    template <class T>
    T Read(const T& value) const {
        const std::lock_guard lock(_mutex);
        return value;
    }

    void Problem(std::string problem, httplib::Response& response, Answer answer) {
        _problems.push_back(std::move(problem));
        Send(response, answer);
    }
    static void Send(httplib::Response& response, const Answer& answer) {
        response.status = answer.status;
        if (!answer.retryAfter.empty()) {
            response.set_header("Retry-After", answer.retryAfter);
        }
        response.set_content(answer.body, "application/json");
    }

    void Token(const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(_mutex);
        ++_tokenRequests;
        const Answer refused{400, R"({"error":"invalid_grant","error_description":"Invalid JWT Signature."})",
                             ""};
        if (request.get_param_value("grant_type") != "urn:ietf:params:oauth:grant-type:jwt-bearer") {
            return Problem("grant_type", response, refused);
        }
        const std::string assertion = request.get_param_value("assertion");
        const auto firstDot = assertion.find('.');
        const auto secondDot = assertion.find('.', firstDot + 1);
        const auto header = Engine::Base64Url::Decode(assertion.substr(0, firstDot));
        const auto claims =
            Engine::Base64Url::Decode(assertion.substr(firstDot + 1, secondDot - firstDot - 1));
        const auto signature = Engine::Base64Url::Decode(assertion.substr(secondDot + 1));
        if (secondDot == std::string::npos || !header || !claims || !signature ||
            !_key.Verifies(std::string_view(assertion).substr(0, secondDot), *signature)) {
            return Send(response, refused);
        }
        const nlohmann::json stated = nlohmann::json::parse(*claims, nullptr, false);
        const bool soundClaims =
            nlohmann::json::parse(*header, nullptr, false) ==
                nlohmann::json{{"alg", "RS256"}, {"typ", "JWT"}} &&
            stated.is_object() && stated.value("iss", "") == _clientEmail &&
            stated.value("scope", "") == Engine::SpreadsheetClient::Scope &&
            stated.value("aud", "") == TokenUri() &&
            stated.value("exp", std::int64_t{0}) - stated.value("iat", std::int64_t{0}) == 3600;
        if (!soundClaims) {
            return Problem("claims " + *claims, response, refused);
        }
        const std::string token = "token-" + std::to_string(_tokenRequests);
        _tokens.push_back(token);
        Send(response,
             {200,
              nlohmann::json{{"access_token", token}, {"expires_in", 3600}, {"token_type", "Bearer"}}.dump(),
              ""});
    }

    void Values(const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(_mutex);
        ++_valuesRequests;
        _targets.push_back(request.target);
        const std::string range = request.matches[2];
        _ranges.push_back(range);
        const std::string authorization = request.get_header_value("Authorization");
        if (!authorization.starts_with("Bearer ") ||
            std::find(_tokens.begin(), _tokens.end(), authorization.substr(7)) == _tokens.end()) {
            return Problem("bearer", response, Error(401, "Request had invalid authentication credentials."));
        }
        if (request.get_param_value("majorDimension") != "ROWS" ||
            request.get_param_value("valueRenderOption") != "FORMATTED_VALUE") {
            return Problem("query", response, Error(400, "bad query"));
        }
        if (!_script.empty()) {
            const Answer answer = _script.front();
            _script.pop_front();
            return Send(response, answer);
        }
        if (request.matches[1] != _sheetID) {
            return Send(response, Error(404, "Requested entity was not found."));
        }
        const auto values = Cut(range);
        if (!values) {
            return Send(response, Error(400, "Unable to parse range: " + range));
        }
        nlohmann::json body = {{"range", range}, {"majorDimension", "ROWS"}};
        if (!values->empty()) {
            body["values"] = *values;
        }
        Send(response, {200, body.dump(), ""});
    }

    // The cells of "'Sheet'!A2:E109" from Sheet.csv, without empty cells at a row's end and empty rows
    // at the end, as the service leaves them out.
    [[nodiscard]] std::optional<std::vector<std::vector<std::string>>> Cut(const std::string& range) const {
        std::string sheet;
        std::size_t at = 1;
        if (range.empty() || range[0] != '\'') {
            return std::nullopt;
        }
        for (; at < range.size(); ++at) {
            if (range[at] == '\'' && at + 1 < range.size() && range[at + 1] == '\'') {
                sheet += '\'';
                ++at;
            } else if (range[at] == '\'') {
                break;
            } else {
                sheet += range[at];
            }
        }
        const std::string cells = range.substr(std::min(at + 2, range.size()));
        const auto colon = cells.find(':');
        const auto from = GoogleSheets::A1Notation::ParseCell(cells.substr(0, colon));
        const auto to = GoogleSheets::A1Notation::ParseCell(cells.substr(colon + 1));
        const auto text = Engine::ReadTextFile(_sheets / (sheet + ".csv"));
        if (range.compare(at, 2, "'!") != 0 || colon == std::string::npos || !from || !to || !text) {
            return std::nullopt;
        }
        const auto table = GoogleSheets::CsvTable::Parse(*text);
        std::vector<std::vector<std::string>> rows;
        for (std::size_t row = from->row; table && row <= to->row && row <= table->Rows().size(); ++row) {
            const auto& all = table->Rows()[row - 1];
            std::vector<std::string> taken;
            for (std::size_t column = from->column; column <= to->column && column < all.size(); ++column) {
                taken.push_back(all[column]);
            }
            while (!taken.empty() && taken.back().empty()) {
                taken.pop_back();
            }
            rows.push_back(std::move(taken));
        }
        while (!rows.empty() && rows.back().empty()) {
            rows.pop_back();
        }
        return rows;
    }

    const TestRsaKey& _key;
    std::string _clientEmail;
    std::string _sheetID;
    std::filesystem::path _sheets;
    httplib::Server _server;
    std::optional<ServerThread> _running;

    mutable std::mutex _mutex;
    std::deque<Answer> _script;
    std::vector<std::string> _tokens;
    int _tokenRequests = 0;
    int _valuesRequests = 0;
    std::vector<std::string> _ranges;
    std::vector<std::string> _targets;
    std::vector<std::string> _problems;
};

} // namespace TestSupport
