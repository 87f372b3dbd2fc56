#pragma once

namespace Localization {

// The kind of text element a TextObject wraps.
enum class TextType { None = 0, UIText = 1, MeshText = 2, RichText = 3 };

} // namespace Localization
