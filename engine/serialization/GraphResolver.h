#pragma once

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfNode.h"
#include "engine/serialization/ReaderLimits.h"
#include "engine/serialization/StreamDocument.h"

#include <tl/expected.hpp>

namespace Engine::Serialization {

// Builds the tree under a parsed stream's root. Iterative, with the objects of the current path
// marked so that a reference back into the path is reported as a cycle; a shared object is built
// again under each owner, charged to the value budget so that sharing cannot multiply without end.
class GraphResolver {
public:
    GraphResolver(const StreamDocument& document, const ReaderLimits& limits);

    tl::expected<NrbfNode, NrbfError> Resolve();
    // The same walk and the same errors as Resolve, without building the tree: for readers that take the
    // values from the document in place.
    tl::expected<void, NrbfError> Check();

private:
    // Walks the graph under the root; fills `root` when it is given.
    tl::expected<void, NrbfError> Walk(NrbfNode* root);

    const StreamDocument& _document;
    ReaderLimits _limits;
};

} // namespace Engine::Serialization
