#pragma once

#include <string_view>

namespace UIManagement::UIWindows {

// What opening a window needs to know of its class without its definition: the class's full name as the
// runtime spells it (it keys the window's template and its opening record) and its payload type (void for a
// window without payload). A window class declares FullName and PayloadType itself; a window built later has
// a light header that specialises this for its forward-declared class, so callers can open it already.
template <class W>
struct WindowIdentity {
    static constexpr std::string_view FullName = W::FullName;
    using Payload = typename W::PayloadType;
};

} // namespace UIManagement::UIWindows
