/*
 * Stores a template's path and builder and derives its name: "props/Crate" gives "Crate", "Crate"
 * stays whole.
 */
#include "engine/resources/Template.h"

namespace Engine {

Template::Template(std::string path, Builder builder) : _path(std::move(path)), _builder(std::move(builder)) {
    const auto slash = _path.rfind('/');
    _name = slash == std::string::npos ? _path : _path.substr(slash + 1);
}

} // namespace Engine
