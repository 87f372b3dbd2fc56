#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A packaged file's raw content, readable as text or as bytes.
class TextAsset {
public:
    TextAsset(std::string name, std::string content) : _name(std::move(name)), _content(std::move(content)) {}

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] std::string_view Text() const { return _content; }
    [[nodiscard]] std::span<const std::byte> Bytes() const {
        return std::as_bytes(std::span<const char>(_content.data(), _content.size()));
    }

private:
    std::string _name;
    std::string _content;
};

} // namespace Engine
