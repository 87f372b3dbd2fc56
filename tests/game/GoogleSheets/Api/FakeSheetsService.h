#pragma once

#include "engine/core/AtomicFile.h"
#include "engine/services/Base64Url.h"
#include "engine/services/SpreadsheetClient.h"
#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/CsvTable.h"
#include "tests/support/LoopbackServer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <filesystem>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// A local stand-in for the spreadsheet service and its token endpoint, on 127.0.0.1. The token endpoint
// checks the signed assertion against the account's public key and its claims; the values endpoint
// checks the bearer token and serves the sheets of a folder of CSV files as the service serves a sheet:
// cut to the asked range (a sheet's name alone is all of it, "A5:E" runs to its last row), refused with
// 400 when the range reaches past the sheet's grid (by default the sheet ends at its last filled row,
// and has 26 columns), and either formatted as the sheet shows its cells or unformatted, numbers and
// logical values as JSON values. Answers can be scripted ahead of the real ones.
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

    // How a cell shows in the sheet's locale ("1,500", "25%"), where that differs from its value.
    void SetDisplay(const std::string& sheet, const std::string& cell, std::string text) {
        const std::lock_guard lock(_mutex);
        _display[sheet + "!" + cell] = std::move(text);
    }
    // The size of a sheet's grid, when it has rows or columns past its last filled ones.
    void SetGrid(const std::string& sheet, std::size_t rows, std::size_t columns) {
        const std::lock_guard lock(_mutex);
        _grids[sheet] = {rows, columns};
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
        const std::string render = request.get_param_value("valueRenderOption");
        if (request.get_param_value("majorDimension") != "ROWS" ||
            (render != "FORMATTED_VALUE" && render != "UNFORMATTED_VALUE")) {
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
        const auto sheet = ParseRange(range);
        const auto table = sheet ? Table(sheet->name) : std::nullopt;
        if (!sheet || !table) {
            return Send(response, Error(400, "Unable to parse range: " + range));
        }
        const auto [gridRows, gridColumns] = Grid(sheet->name, *table);
        const std::size_t lastRow = sheet->lastRow.value_or(gridRows);
        const std::size_t lastColumn = sheet->lastColumn.value_or(gridColumns - 1);
        if (sheet->from.row > gridRows || lastRow > gridRows || sheet->from.column >= gridColumns ||
            lastColumn >= gridColumns) {
            return Send(response, Error(400, "Range (" + range + ") exceeds grid limits. Max rows: " +
                                                 std::to_string(gridRows) +
                                                 ", max columns: " + std::to_string(gridColumns)));
        }
        const auto values =
            Cut(sheet->name, *table, sheet->from, {lastColumn, lastRow}, render == "FORMATTED_VALUE");
        nlohmann::json body = {{"range", range}, {"majorDimension", "ROWS"}};
        if (!values.empty()) {
            body["values"] = values;
        }
        Send(response, {200, body.dump(), ""});
    }

    struct Range {
        std::string name;
        GoogleSheets::CellAddress from{0, 1};
        std::optional<std::size_t> lastColumn; // none: to the grid's end
        std::optional<std::size_t> lastRow;
    };

    // "'Sheet'", "'Sheet'!A2:E109" or "'Sheet'!A110:E" (to the last row of the grid).
    [[nodiscard]] static std::optional<Range> ParseRange(const std::string& range) {
        Range parsed;
        std::size_t at = 1;
        if (range.empty() || range[0] != '\'') {
            return std::nullopt;
        }
        for (; at < range.size(); ++at) {
            if (range[at] == '\'' && at + 1 < range.size() && range[at + 1] == '\'') {
                parsed.name += '\'';
                ++at;
            } else if (range[at] == '\'') {
                break;
            } else {
                parsed.name += range[at];
            }
        }
        if (at + 1 == range.size()) {
            return parsed; // the whole sheet
        }
        const std::string cells = range.substr(std::min(at + 2, range.size()));
        const auto colon = cells.find(':');
        const auto from = GoogleSheets::A1Notation::ParseCell(cells.substr(0, colon));
        if (range.compare(at, 2, "'!") != 0 || colon == std::string::npos || !from) {
            return std::nullopt;
        }
        parsed.from = *from;
        const std::string end = cells.substr(colon + 1);
        if (const auto to = GoogleSheets::A1Notation::ParseCell(end)) {
            parsed.lastColumn = to->column;
            parsed.lastRow = to->row;
        } else if (const auto column = GoogleSheets::A1Notation::ParseCell(end + "1");
                   column && end.find_first_of("0123456789") == std::string::npos) {
            parsed.lastColumn = column->column;
        } else {
            return std::nullopt;
        }
        return parsed;
    }

    [[nodiscard]] std::optional<std::vector<std::vector<std::string>>> Table(const std::string& sheet) const {
        const auto text = Engine::ReadTextFile(_sheets / (sheet + ".csv"));
        if (!text) {
            return std::nullopt;
        }
        const auto table = GoogleSheets::CsvTable::Parse(*text);
        if (!table) {
            return std::nullopt;
        }
        return table->Rows();
    }

    [[nodiscard]] std::pair<std::size_t, std::size_t>
    Grid(const std::string& sheet, const std::vector<std::vector<std::string>>& table) const {
        if (const auto found = _grids.find(sheet); found != _grids.end()) {
            return found->second;
        }
        std::size_t columns = 26;
        for (const auto& row : table) {
            columns = std::max(columns, row.size());
        }
        return {std::max<std::size_t>(table.size(), 1), columns};
    }

    // A cell's value as the service sends it: formatted, the text the sheet shows; unformatted, a number
    // or a logical value as such and any other text as it is.
    [[nodiscard]] nlohmann::json Value(const std::string& sheet, std::size_t column, std::size_t row,
                                       const std::string& text, bool formatted) const {
        const auto display = _display.find(sheet + "!" + GoogleSheets::A1Notation::CellName(column, row));
        if (formatted) {
            return display != _display.end() ? display->second : text;
        }
        double number = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) {
            if (number == std::floor(number) && std::abs(number) < 1e15) {
                return static_cast<std::int64_t>(number);
            }
            return number;
        }
        if (text == "TRUE" || text == "FALSE") {
            return text == "TRUE";
        }
        return text;
    }

    // The cells of from:to, without empty cells at a row's end and empty rows at the end, as the
    // service leaves them out.
    [[nodiscard]] nlohmann::json Cut(const std::string& sheet,
                                     const std::vector<std::vector<std::string>>& table,
                                     GoogleSheets::CellAddress from, GoogleSheets::CellAddress to,
                                     bool formatted) const {
        nlohmann::json rows = nlohmann::json::array();
        std::size_t filledRows = 0;
        for (std::size_t row = from.row; row <= to.row && row <= table.size(); ++row) {
            const auto& all = table[row - 1];
            std::size_t end = std::min(all.size(), to.column + 1);
            while (end > from.column && all[end - 1].empty()) {
                --end;
            }
            nlohmann::json taken = nlohmann::json::array();
            for (std::size_t column = from.column; column < end; ++column) {
                taken.push_back(Value(sheet, column, row, all[column], formatted));
            }
            rows.push_back(std::move(taken));
            if (!rows.back().empty()) {
                filledRows = rows.size();
            }
        }
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(filledRows), rows.end());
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
    std::map<std::string, std::string> _display;
    std::map<std::string, std::pair<std::size_t, std::size_t>> _grids;
};

} // namespace TestSupport
