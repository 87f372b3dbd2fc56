#pragma once

#include "game/GoogleSheets/ZipArchive.h"

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace GoogleSheets {

// Reading the XML parts of a workbook. The parser expands only the five predefined entities and never
// loads a DTD, so a part cannot pull in other files or blow up through entity definitions.
class WorkbookXml {
public:
    // Parses a part into `document`, keeping whitespace-only text (a cell may hold just a space).
    [[nodiscard]] static tl::expected<void, std::string>
    Parse(const ZipArchive& archive, std::string_view part, pugi::xml_document& document);

    // The name without its namespace prefix: "x:sheet" and "sheet" are both "sheet".
    [[nodiscard]] static std::string_view LocalName(const char* name);

    // The first child element of that local name, or an empty node.
    [[nodiscard]] static pugi::xml_node Child(pugi::xml_node node, std::string_view localName);

    // The concatenated character data directly inside the node.
    [[nodiscard]] static std::string Text(pugi::xml_node node);
};

} // namespace GoogleSheets
