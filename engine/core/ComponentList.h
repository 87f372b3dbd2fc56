#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

// The world's lists of components; each list keeps every member's place in it on the component.
enum class ComponentListKind : std::uint8_t { Starting, Updating, LateUpdating, Indexed, Count };

// Components that the world visits or hands out, kept as they become active and enabled and stop being so.
// Removing leaves a hole rather than moving the rest, so that a walk under way never skips, repeats or
// reaches a removed entry; additions go at the end, beyond what a walk that has started visits. Between
// walks, Settle closes the holes and puts the entries back in order.
class ComponentList {
public:
    struct Entry {
        Component* component; // null: removed
        void* item;           // what the list hands out for the component (one of its interfaces)
        std::uint64_t major;  // entries are kept by major, then minor
        std::uint64_t minor;
    };

    explicit ComponentList(ComponentListKind kind) : _kind(kind) {}
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList();

    void Add(Component& component, void* item, std::uint64_t major, std::uint64_t minor);
    void Remove(Component& component);
    [[nodiscard]] bool Contains(const Component& component) const;

    // Entries by place, holes included; read one afresh at each step, as calls made during a walk may add.
    [[nodiscard]] std::size_t Size() const { return _entries.size(); }
    [[nodiscard]] const Entry& At(std::size_t index) const { return _entries[index]; }

    // Closes the holes and restores the order; does nothing while a walk is under way.
    void Settle();
    // The same after giving every entry a new major key (the order it stands for has changed).
    template <class Rekey>
    void Settle(Rekey rekey) {
        if (_walks > 0) {
            return;
        }
        for (Entry& entry : _entries) {
            if (entry.component) {
                entry.major = rekey(*entry.component);
            }
        }
        _unsorted = true;
        Rebuild();
    }

    [[nodiscard]] bool Walking() const { return _walks > 0; }

    // Marks a walk over the list: holes stay where they are until every walk has ended.
    class Walk {
    public:
        explicit Walk(ComponentList& list) : _list(list) { ++_list._walks; }
        ~Walk() { --_list._walks; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        ComponentList& _list;
    };

private:
    void Rebuild();
    std::uint32_t& SlotOf(const Component& component) const;

    std::vector<Entry> _entries;
    std::size_t _holes = 0;
    bool _unsorted = false;
    int _walks = 0;
    ComponentListKind _kind;
};

} // namespace Engine
