#pragma once

#include "engine/services/HttpTransport.h"
#include "engine/services/web/BrowserHttpAnswer.h"

#include <string>

namespace Engine {

struct BrowserHttpRequest {
    std::string method;
    // Absolute and already percent-encoded.
    std::string url;
    HttpTransport::Headers headers;
    std::string body;
};

// One request through the page's XMLHttpRequest, to its end (browser build only). The build has no
// threads and the services' clients wait for their answers, so the request is a synchronous one; the
// clients send from their tasks on the event loop, between frames, never from inside one. A cross-origin
// service must answer with CORS headers that allow the request's headers and expose ETag and Retry-After.
[[nodiscard]] BrowserHttpResult SendInBrowser(const BrowserHttpRequest& request);

} // namespace Engine
