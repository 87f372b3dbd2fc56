#include "engine/services/web/BrowserHttp.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace {

// Returns the status, 0 without a readable answer; the answer waits in Module.korvaneHttpAnswer for the
// calls below to copy it out. The headers come as a JSON list of [name, value] pairs, so no value can be
// taken for a name.
// clang-format off
EM_JS(int, korvane_http_send,
      (const char* method, const char* url, const char* headers, const char* body, int bodyLength), {
    var answer = { headers: '', body: '', redirected: 0 };
    Module.korvaneHttpAnswer = answer;
    var target = UTF8ToString(url);
    try {
        var request = new XMLHttpRequest();
        request.open(UTF8ToString(method), target, false);
        JSON.parse(UTF8ToString(headers)).forEach(function (header) {
            request.setRequestHeader(header[0], header[1]);
        });
        request.send(bodyLength > 0 ? HEAPU8.slice(body, body + bodyLength) : null);
        answer.headers = request.getAllResponseHeaders();
        answer.body = request.responseText;
        answer.redirected = request.responseURL && request.responseURL !== new URL(target).href ? 1 : 0;
        return request.status;
    } catch (error) {
        return 0;
    }
});

// `part` 0 is the headers, 1 the body: their length in UTF-8 bytes, and a copy of them.
EM_JS(int, korvane_http_answer_size, (int part), {
    var answer = Module.korvaneHttpAnswer;
    return lengthBytesUTF8(part == 0 ? answer.headers : answer.body);
});

EM_JS(void, korvane_http_answer_copy, (int part, char* out, int size), {
    var answer = Module.korvaneHttpAnswer;
    stringToUTF8(part == 0 ? answer.headers : answer.body, out, size + 1);
});

EM_JS(int, korvane_http_answer_redirected, (), {
    return Module.korvaneHttpAnswer.redirected;
});
// clang-format on

std::string AnswerPart(int part) {
    std::string text(static_cast<std::size_t>(korvane_http_answer_size(part)), '\0');
    korvane_http_answer_copy(part, text.data(), static_cast<int>(text.size()));
    return text;
}

} // namespace

namespace Engine {

BrowserHttpResult SendInBrowser(const BrowserHttpRequest& request) {
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.headers) {
        headers.push_back({name, value});
    }
    BrowserHttpResult result;
    result.status = korvane_http_send(request.method.c_str(), request.url.c_str(), headers.dump().c_str(),
                                      request.body.data(), static_cast<int>(request.body.size()));
    result.headers = AnswerPart(0);
    result.body = AnswerPart(1);
    result.redirected = korvane_http_answer_redirected() != 0;
    return result;
}

} // namespace Engine

#endif
