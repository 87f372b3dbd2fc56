/*
 * Shows and withdraws desktop notifications through libnotify, keeping one owned handle for each
 * id. Show checks for a session bus, initialises the library on first need, and replaces an
 * earlier notification of the same id. Close and the destructor give the handles back.
 */
#include "engine/services/notifications/LibnotifyDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <libnotify/notify.h>

namespace Engine::Notifications {

namespace {

NotifyNotification* AsNotification(void* handle) {
    return static_cast<NotifyNotification*>(handle);
}

std::string TakeMessage(GError* error) {
    // Copies the text before the error that owns it is freed; a null error gives the fallback
    // text.
    std::string message = error && error->message ? error->message : "unknown error";
    if (error) {
        g_error_free(error);
    }
    return message;
}

} // namespace

LibnotifyDisplay::LibnotifyDisplay(std::string applicationName)
    : _applicationName(std::move(applicationName)) {}

LibnotifyDisplay::~LibnotifyDisplay() {
    // Handles are released before the library is shut down.
    for (auto& [id, handle] : _shown) {
        g_object_unref(AsNotification(handle));
    }
    if (notify_is_initted()) {
        notify_uninit();
    }
}

bool LibnotifyDisplay::HasSessionBus() {
    // An empty variable counts as unset. The fallback looks for a socket such as
    // /run/user/1000/bus.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    // The error_code overload reports false where the other would throw.
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

tl::expected<void, std::string> LibnotifyDisplay::Show(const ScheduledNotification& notification) {
    if (!HasSessionBus()) {
        return tl::make_unexpected(std::string("there is no session bus"));
    }
    if (!notify_is_initted() && !notify_init(_applicationName.c_str())) {
        return tl::make_unexpected(std::string("libnotify cannot be initialised"));
    }
    // Drops the earlier handle for this id; without this, the assignment to the map below would
    // overwrite it and leak its reference.
    Close(notification.id);
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.body.c_str(), nullptr);
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        g_object_unref(shown);
        return tl::make_unexpected("the notification service did not take it: " + TakeMessage(error));
    }
    // The map now owns the reference made by notify_notification_new, which is why the failure
    // path above had to release it itself.
    _shown[notification.id] = shown;
    return {};
}

void LibnotifyDisplay::Close(std::int32_t id) {
    const auto found = _shown.find(id);
    if (found == _shown.end()) {
        return;
    }
    GError* error = nullptr;
    // Failing to close (the daemon is gone, the player closed it) leaves nothing to undo.
    if (!notify_notification_close(AsNotification(found->second), &error) && error) {
        g_error_free(error);
    }
    g_object_unref(AsNotification(found->second));
    _shown.erase(found);
}

} // namespace Engine::Notifications
