/*
 * Unpacks one part of the archive and parses it into a pugixml tree, then offers the lookups that
 * walk such a tree by local name, so elements with and without a namespace prefix are found alike.
 * Failures are plain texts naming the part or the fault in it; the caller adds the place.
 */
#include "game/GoogleSheets/WorkbookXml.h"

namespace GoogleSheets {

tl::expected<void, std::string> WorkbookXml::Parse(const ZipArchive& archive, std::string_view part,
                                                   pugi::xml_document& document) {
    auto bytes = archive.Read(part);
    if (!bytes) {
        return tl::unexpected(std::move(bytes.error()));
    }
    // load_buffer copies the bytes, so the tree stays valid after `bytes` is gone. Without
    // parse_ws_pcdata pugixml drops text nodes of whitespace alone, and a cell holding one space
    // would read as empty.
    const pugi::xml_parse_result parsed = document.load_buffer(
        bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_auto);
    if (!parsed) {
        std::string reason = "the part '";
        reason += part;
        reason += "' is not well-formed XML: ";
        reason += parsed.description();
        reason += " at byte ";
        reason += std::to_string(parsed.offset);
        return tl::unexpected(reason);
    }
    return {};
}

std::string_view WorkbookXml::LocalName(const char* name) {
    const std::string_view full(name);
    const auto colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

pugi::xml_node WorkbookXml::Child(pugi::xml_node node, std::string_view localName) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element && LocalName(child.name()) == localName) {
            return child;
        }
    }
    return {};
}

std::string WorkbookXml::Text(pugi::xml_node node) {
    std::string text;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

} // namespace GoogleSheets
