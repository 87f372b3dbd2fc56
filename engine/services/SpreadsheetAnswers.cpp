/*
 * Checks the JSON answers of the spreadsheet service and its token endpoint and turns them into
 * rows of cells or an access token. ParseValues validates the whole table with IsRow and IsCell
 * before CellOf converts it, so the result is a complete table or an error. ParseAccessToken
 * accepts only a token fit for a header and bounds its lifetime.
 */
#include "engine/services/SpreadsheetAnswers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Engine::SpreadsheetAnswers {

namespace {

bool IsCell(const nlohmann::json& cell) {
    return cell.is_string() || cell.is_number() || cell.is_boolean();
}

bool IsRow(const nlohmann::json& row) {
    // An empty row passes, so a blank line keeps its place in the table; a null or nested cell
    // fails the row, and with it the whole answer.
    return row.is_array() && std::all_of(row.begin(), row.end(), IsCell);
}

Cell CellOf(const nlohmann::json& cell) {
    if (cell.is_string()) {
        return cell.get<std::string>();
    }
    if (cell.is_boolean()) {
        return cell.get<bool>();
    }
    // What is left is a number, as IsRow has run first; whole numbers become double too, exact up
    // to 2^53.
    return cell.get<double>();
}

bool IsHeaderToken(std::string_view token) {
    // Bytes of 0x80 and up fail whether char is signed or not, and a line break, which would end
    // the header, fails the first comparison.
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

} // namespace

tl::expected<std::vector<Row>, std::string> ParseValues(std::string_view body) {
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object()) {
        return tl::unexpected(std::string("the spreadsheet service's answer is not a JSON object"));
    }
    std::vector<Row> rows;
    const auto values = reply.find("values");
    if (values == reply.end()) {
        return rows;
    }
    if (!values->is_array() || !std::all_of(values->begin(), values->end(), IsRow)) {
        return tl::unexpected(std::string("the spreadsheet service's answer is not a table of cell values"));
    }
    for (const auto& row : *values) {
        Row cells;
        std::transform(row.begin(), row.end(), std::back_inserter(cells), CellOf);
        rows.push_back(std::move(cells));
    }
    return rows;
}

tl::expected<AccessToken, std::string> ParseAccessToken(std::string_view body,
                                                        std::int64_t defaultLifetimeSeconds) {
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    const auto token = reply.is_object() ? reply.find("access_token") : reply.end();
    if (!reply.is_object() || token == reply.end() || !token->is_string() ||
        token->get_ref<const std::string&>().empty()) {
        return tl::unexpected(std::string("its answer holds no access token"));
    }
    if (!IsHeaderToken(token->get_ref<const std::string&>())) {
        return tl::unexpected(std::string("its answer's access token holds spaces or control characters"));
    }
    AccessToken accepted{token->get<std::string>(), defaultLifetimeSeconds};
    // Unsigned first: a lifetime past the signed range would wrap.
    const auto lifetime = reply.find("expires_in");
    // 0, -5, 1.5 and "3600" as a text leave the default, while 100000 is cut to 86400.
    if (lifetime != reply.end() && lifetime->is_number_unsigned() && lifetime->get<std::uint64_t>() > 0) {
        accepted.lifetimeSeconds = static_cast<std::int64_t>(
            std::min<std::uint64_t>(lifetime->get<std::uint64_t>(), MaxTokenLifetimeSeconds));
    }
    return accepted;
}

} // namespace Engine::SpreadsheetAnswers
