/*
 * Keeps the pending notifications in memory and mirrors them to a file. Scheduling and cancelling
 * edit the list and mark it unsaved; Update shows the due entries and then writes the list.
 * HandOver passes the pending entries to the user timers, and a flag stored with the list tells
 * the next start that there may be timers to stop. Initialize must come first, since it replaces
 * the whole list with the stored one.
 */
#include "game/VelnorPushNotifications/DesktopNotificationsScheduler.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace VelnorPushNotifications {

using Engine::Debug;
using Engine::Notifications::ScheduledNotification;

DesktopNotificationsScheduler::DesktopNotificationsScheduler(
    NotificationList allNotifications, std::filesystem::path dataFolder,
    Engine::Notifications::DesktopNotificationServices services)
    : NotificationsScheduler(std::move(allNotifications)),
      _file(std::filesystem::absolute(dataFolder).lexically_normal()), _services(std::move(services)) {}

// Must run before the first CancelAll, which stops an earlier run's timers only if the flag read
// here is set.
void DesktopNotificationsScheduler::Initialize() {
    // A damaged file holds nothing that could be shown: the schedule starts empty and is written anew.
    if (auto stored = _file.Read()) {
        _schedule = std::move(*stored);
    } else {
        Debug::LogWarning("The notification schedule is unreadable and starts empty: " + stored.error());
    }
    if (!_services.display && !_services.timers) {
        Debug::Log("Desktop notifications are off in this run: the schedule is kept, nothing is shown");
    }
}

void DesktopNotificationsScheduler::ScheduleNotification(const NotificationInfo& info) {
    const Engine::DateTime time = info.GetNextPushTime();
    // A time already reached is not scheduled, and an entry pending under the same ID stays as it
    // was.
    if (time <= Engine::DateTime::Now()) {
        return;
    }
    ScheduledNotification notification;
    notification.id = info.ID();
    notification.title = info.Title();
    notification.body = info.Body();
    notification.fireTime = time;
    notification.repeatInterval =
        info.Repeats() ? info.RepeatIntervalAndroidOnly() : Engine::TimeSpan::Zero();
    auto& pending = _schedule.pending;
    // One entry per ID: losing focus and then quitting both schedule everything, and the second
    // pass replaces the entries of the first.
    std::erase_if(pending, [&](const ScheduledNotification& n) { return n.id == notification.id; });
    pending.push_back(std::move(notification));
    Save();
}

void DesktopNotificationsScheduler::CancelNotification(const NotificationInfo& info) {
    // Done even when nothing is pending under this ID, because a notification that does not repeat
    // leaves the list once it has been shown.
    if (_services.display) {
        _services.display->Close(info.ID());
    }
    const auto removed =
        std::erase_if(_schedule.pending, [&](const ScheduledNotification& n) { return n.id == info.ID(); });
    if (removed > 0) {
        Save();
    }
}

void DesktopNotificationsScheduler::CancelAll() {
    if (_schedule.handedToTimers) {
        // Written before the timers are stopped: one that fires meanwhile, or cannot be stopped, finds
        // nothing.
        _schedule.handedToTimers = false;
        Save();
        Flush();
        // Collected before the base class's CancelAll runs, since that removes entries from the
        // list one by one.
        std::vector<std::int32_t> ids;
        for (const auto& notification : _schedule.pending) {
            ids.push_back(notification.id);
        }
        if (_services.timers) {
            if (const auto stopped = _services.timers->Cancel(ids, _file.DataFolder()); !stopped) {
                TimersUnavailable(stopped.error());
            }
        }
    }
    NotificationsScheduler::CancelAll();
}

void DesktopNotificationsScheduler::Update() {
    // Showing comes before writing, so the entries it removes or moves on are saved in the same
    // frame.
    ShowWhatIsDue();
    Flush();
}

void DesktopNotificationsScheduler::ShowWhatIsDue() {
    if (!_services.display || _schedule.pending.empty()) {
        return;
    }
    const Engine::DateTime now = Engine::DateTime::Now();
    bool changed = false;
    for (auto it = _schedule.pending.begin(); it != _schedule.pending.end() && _services.display;) {
        if (it->fireTime > now) {
            ++it;
            continue;
        }
        if (const auto shown = _services.display->Show(*it); !shown) {
            // This entry and those after it stay pending. With the display gone, later frames
            // return at the top.
            DisplayUnavailable(shown.error());
            break;
        }
        changed = true;
        if (!it->Repeats()) {
            it = _schedule.pending.erase(it);
            continue;
        }
        // A game left in the background for days shows a repeating notification once, not once per day
        // missed.
        while (it->fireTime <= now) {
            // Due Monday 9:00, repeating daily, with now at Thursday 12:00: the time moves to
            // Tuesday, Wednesday and Thursday, then stops at Friday 9:00, the first one after now.
            it->fireTime += it->repeatInterval;
        }
        ++it;
    }
    if (changed) {
        Save();
    }
}

void DesktopNotificationsScheduler::HandOver() {
    if (_schedule.pending.empty() || !_services.timers) {
        // Nothing goes to the timers, but changes not yet written are still saved.
        Flush();
        return;
    }
    // Recorded first: should the game die halfway, the next start still stops the timers made so far.
    _schedule.handedToTimers = true;
    Save();
    Flush();
    bool anyHanded = false;
    for (const ScheduledNotification& notification : _schedule.pending) {
        if (const auto handed = _services.timers->Schedule(notification, _file.DataFolder()); !handed) {
            // The first failure ends the hand-over. If the second of three fails, the first timer
            // stays and the flag stays set, so the next start stops it.
            TimersUnavailable(handed.error());
            break;
        }
        anyHanded = true;
    }
    if (!anyHanded) {
        // Nothing for the next start to stop.
        _schedule.handedToTimers = false;
        Save();
        Flush();
    }
}

void DesktopNotificationsScheduler::Flush() {
    if (!_unsaved) {
        return;
    }
    // Cleared before the write, so a failed write is logged once and tried again only after the
    // next change.
    _unsaved = false;
    if (const auto written = _file.Write(_schedule); !written) {
        Debug::LogWarning("The notification schedule cannot be saved: " + written.error());
    }
}

void DesktopNotificationsScheduler::DisplayUnavailable(const std::string& reason) {
    Debug::LogWarning("Desktop notifications are not shown while the game runs in the background: " + reason);
    // Each use tests the display first, so dropping it turns showing off for the rest of the run
    // and keeps the warning from repeating.
    _services.display.reset();
}

void DesktopNotificationsScheduler::TimersUnavailable(const std::string& reason) {
    if (_services.timers) {
        Debug::LogWarning("Notifications are not scheduled for after the game quits (no user timers): " +
                          reason);
    }
    _services.timers.reset();
}

} // namespace VelnorPushNotifications
