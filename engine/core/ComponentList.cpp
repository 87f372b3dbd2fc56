/*
 * Keeps component entries in a vector and mirrors each entry's index in the component's slot for
 * this list's kind, so membership tests and removal need no search. Add appends and Remove blanks
 * an entry in place, so indices stay valid during a walk. Settle compacts and sorts through
 * Rebuild once no walk is running. Two lists of one kind would share a slot, so a component must
 * not be in both.
 */
#include "engine/core/ComponentList.h"

#include "engine/core/Component.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace Engine {

namespace {

constexpr std::uint32_t NotListed = std::numeric_limits<std::uint32_t>::max();

} // namespace

ComponentList::~ComponentList() {
    for (const Entry& entry : _entries) {
        if (entry.component) {
            SlotOf(*entry.component) = NotListed;
        }
    }
}

std::uint32_t& ComponentList::SlotOf(const Component& component) const {
    return component._listSlots[static_cast<std::size_t>(_kind)];
}

void ComponentList::Add(Component& component, void* item, std::uint64_t major, std::uint64_t minor) {
    std::uint32_t& slot = SlotOf(component);
    if (slot != NotListed) {
        return;
    }
    assert(_entries.size() < NotListed);
    if (!_entries.empty()) {
        const Entry& last = _entries.back();
        // Comparing with the last entry is enough to notice a break in the order. A removed entry
        // keeps its keys, so a hole at the end still compares.
        _unsorted = _unsorted || major < last.major || (major == last.major && minor < last.minor);
    }
    slot = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back({&component, item, major, minor});
}

void ComponentList::Remove(Component& component) {
    std::uint32_t& slot = SlotOf(component);
    if (slot == NotListed) {
        return;
    }
    assert(_entries[slot].component == &component);
    _entries[slot].component = nullptr;
    slot = NotListed;
    ++_holes;
}

bool ComponentList::Contains(const Component& component) const {
    return SlotOf(component) != NotListed;
}

void ComponentList::Settle() {
    if (_walks == 0 && (_holes > 0 || _unsorted)) {
        Rebuild();
    }
}

void ComponentList::Rebuild() {
    if (_holes > 0) {
        std::erase_if(_entries, [](const Entry& entry) { return entry.component == nullptr; });
        _holes = 0;
    }
    const auto before = [](const Entry& a, const Entry& b) {
        return a.major != b.major ? a.major < b.major : a.minor < b.minor;
    };
    // Minor keys are unique, so the order is total and a plain sort is enough.
    if (_unsorted && !std::is_sorted(_entries.begin(), _entries.end(), before)) {
        std::sort(_entries.begin(), _entries.end(), before);
    }
    _unsorted = false;
    // Erasing and sorting both move entries, so each slot is written again. No null component is
    // left by now.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        SlotOf(*_entries[i].component) = static_cast<std::uint32_t>(i);
    }
}

} // namespace Engine
