/*
 * Expands the flat list of definitions into a tree of nodes, starting at the root. Resolve builds
 * the tree, while Check walks the same path with a null node and so enforces the same limits
 * without building anything. Walk keeps its own stack, so deep data does not use up the call
 * stack. An object referred to twice is expanded twice, which is why the total of values and
 * string bytes is limited during the walk.
 */
#include "engine/serialization/GraphResolver.h"

#include <vector>

namespace Engine::Serialization {

GraphResolver::GraphResolver(const StreamDocument& document, const ReaderLimits& limits)
    : _document(document), _limits(limits) {}

tl::expected<NrbfNode, NrbfError> GraphResolver::Resolve() {
    NrbfNode root;
    if (auto walked = Walk(&root); !walked) {
        return tl::unexpected(walked.error());
    }
    return root;
}

tl::expected<void, NrbfError> GraphResolver::Check() {
    return Walk(nullptr);
}

tl::expected<void, NrbfError> GraphResolver::Walk(NrbfNode* root) {
    // One open definition: next is the slot to visit when the task is on top again, and node is
    // null when only checking.
    struct Task {
        std::size_t definition;
        NrbfNode* node;
        std::size_t next;
    };
    const auto& definitions = _document.definitions;
    // Marks the definitions open on the stack, not all those seen.
    std::vector<bool> onPath(definitions.size(), false);
    std::vector<Task> stack;
    std::size_t values = 0;
    std::size_t stringBytes = 0;

    // Enters a definition: charges its cost, fills its node and opens a task if it has slots. The
    // error offset is that of the reference that led here.
    auto begin = [&](std::size_t index, NrbfNode* node, std::size_t at) -> tl::expected<void, NrbfError> {
        const StreamDefinition& definition = definitions[index];
        const std::size_t cost = definition.slots.size() + 1;
        // Subtracting keeps the sum from overflowing, as values never exceeds the limit. A root
        // with 3 slots costs 4; if one refers to a string without slots, the total becomes 5.
        if (cost > _limits.maxValues - values) {
            return tl::unexpected(NrbfError{"the object graph expands to more than " +
                                                std::to_string(_limits.maxValues) + " values",
                                            at});
        }
        values += cost;
        if (definition.text.size() > _limits.maxStringBytes - stringBytes) {
            return tl::unexpected(NrbfError{"the object graph expands to more than " +
                                                std::to_string(_limits.maxStringBytes) + " bytes of strings",
                                            at});
        }
        stringBytes += definition.text.size();
        if (node != nullptr) {
            node->kind = definition.kind;
            node->offset = definition.offset;
            node->id = definition.id;
            node->text = definition.text;
            node->classInfo = definition.classInfo;
            node->arrayInfo = definition.arrayInfo;
            // Sized once, before a pointer to a child is taken; growing it later would leave the
            // node pointers on the stack dangling.
            node->children.resize(definition.slots.size());
        }
        if (!definition.slots.empty()) {
            // Only definitions with slots take a level: with a limit of 2, a third nested one is
            // refused, but a string at that depth passes.
            if (stack.size() >= _limits.maxDepth) {
                return tl::unexpected(NrbfError{"the object graph nests deeper than " +
                                                    std::to_string(_limits.maxDepth) + " levels",
                                                at});
            }
            onPath[index] = true;
            stack.push_back(Task{index, node, 0});
        }
        return {};
    };

    if (auto started = begin(_document.rootIndex, root, definitions[_document.rootIndex].offset); !started) {
        return tl::unexpected(started.error());
    }
    while (!stack.empty()) {
        Task& task = stack.back();
        const StreamDefinition& definition = definitions[task.definition];
        if (task.next == definition.slots.size()) {
            // Unmarked on leaving, so a shared object may be reached again by another path; only a
            // reference to a definition still open is a cycle.
            onPath[task.definition] = false;
            stack.pop_back();
            continue;
        }
        const StreamSlot& slot = definition.slots[task.next];
        NrbfNode* child = task.node != nullptr ? &task.node->children[task.next] : nullptr;
        ++task.next; // `task` may not survive the push below
        if (child != nullptr) {
            // Holds for primitive slots; for a reference, begin replaces it with the offset of the
            // definition.
            child->offset = slot.offset;
        }
        if (slot.kind == StreamSlot::Kind::Primitive) {
            if (child != nullptr) {
                child->kind = NrbfNode::Kind::Primitive;
                child->primitive = slot.primitive;
            }
        } else if (slot.kind == StreamSlot::Kind::Reference) {
            if (onPath[slot.target]) {
                return tl::unexpected(NrbfError{"object id " + std::to_string(definitions[slot.target].id) +
                                                    " contains itself (a reference cycle)",
                                                slot.offset});
            }
            if (auto started = begin(slot.target, child, slot.offset); !started) {
                return tl::unexpected(started.error());
            }
        }
    }
    return {};
}

} // namespace Engine::Serialization
