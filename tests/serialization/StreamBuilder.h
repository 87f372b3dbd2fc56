/*
 * Assembles a binary stream by appending to one byte buffer, with little-endian integers and
 * length-prefixed text as the base of the larger records. The appending methods return the
 * builder, so a stream reads as a chain in the order of its bytes. Nothing checks ids, counts or
 * record order, which lets a test spell out malformed streams too. The static functions prepare
 * member descriptions for Class, which lays them out in the order the format asks for.
 */
#pragma once

// Spells out MS-NRBF records byte by byte, for streams the writer would never make.

#include "engine/serialization/NrbfFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sample {

class StreamBuilder {
public:
    // One column of a class description: Class writes the three parts of a member in three
    // separate passes, not side by side.
    struct Member {
        std::string name;
        Engine::Serialization::BinaryType type;
        std::vector<std::byte> extra; // the member's additional type info
    };

    // The number of bytes so far, which is also the offset at which the next record will start.
    std::size_t Size() const { return _bytes.size(); }
    const std::vector<std::byte>& Bytes() const { return _bytes; }

    StreamBuilder& Byte(std::uint8_t value) {
        _bytes.push_back(std::byte{value});
        return *this;
    }
    // Lowest byte first: 300 is 0x0000012C and gives 2C 01 00 00. The cast to unsigned makes the
    // shift well defined for negative values, so -1 gives four FF bytes.
    StreamBuilder& Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    // The length goes first, seven bits per byte from the low end, with the high bit set while
    // more follow. A length of 300 gives AC 02: 300 & 0x7F is 0x2C, plus 0x80, then 300 >> 7 is 2.
    // The length counts bytes, not characters.
    StreamBuilder& Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // The body runs at least once, so an empty text still writes its single zero length byte.
        do {
            Byte(static_cast<std::uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
            length >>= 7;
        } while (length != 0);
        for (const char c : text) {
            Byte(static_cast<std::uint8_t>(c));
        }
        return *this;
    }
    StreamBuilder& Record(Engine::Serialization::RecordType type) {
        return Byte(static_cast<std::uint8_t>(type));
    }

    StreamBuilder& Header(std::int32_t rootId = 1) {
        // After the root id come the header id -1 and the format version, major 1 and minor 0.
        return Record(Engine::Serialization::RecordType::SerializedStreamHeader)
            .Int32(rootId)
            .Int32(-1)
            .Int32(1)
            .Int32(0);
    }
    StreamBuilder& Library(std::int32_t id, std::string_view name) {
        return Record(Engine::Serialization::RecordType::BinaryLibrary).Int32(id).Text(name);
    }
    // ClassWithMembersAndTypes with a library, SystemClassWithMembersAndTypes without.
    StreamBuilder& Class(std::int32_t id, std::string_view name, const std::vector<Member>& members,
                         std::optional<std::int32_t> library) {
        using Engine::Serialization::RecordType;
        Record(library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
        Int32(id).Text(name).Int32(static_cast<std::int32_t>(members.size()));
        // All names come first, then all type bytes, then all additional infos. Merging these
        // loops would interleave the parts and a reader would misparse the class.
        for (const Member& member : members) {
            Text(member.name);
        }
        for (const Member& member : members) {
            Byte(static_cast<std::uint8_t>(member.type));
        }
        for (const Member& member : members) {
            _bytes.insert(_bytes.end(), member.extra.begin(), member.extra.end());
        }
        // The library id closes the description and is present only in the record type chosen
        // above for classes with a library.
        if (library) {
            Int32(*library);
        }
        return *this;
    }
    StreamBuilder& Reference(std::int32_t id) {
        return Record(Engine::Serialization::RecordType::MemberReference).Int32(id);
    }
    StreamBuilder& String(std::int32_t id, std::string_view text) {
        return Record(Engine::Serialization::RecordType::BinaryObjectString).Int32(id).Text(text);
    }
    StreamBuilder& Null() { return Record(Engine::Serialization::RecordType::ObjectNull); }
    StreamBuilder& End() { return Record(Engine::Serialization::RecordType::MessageEnd); }

    // The additional info of a primitive is one byte, its primitive type.
    static Member Primitive(std::string name, Engine::Serialization::PrimitiveType type) {
        return Member{std::move(name),
                      Engine::Serialization::BinaryType::Primitive,
                      {std::byte{static_cast<std::uint8_t>(type)}}};
    }
    static Member StringMember(std::string name) {
        return Member{std::move(name), Engine::Serialization::BinaryType::String, {}};
    }
    static Member ObjectMember(std::string name) {
        return Member{std::move(name), Engine::Serialization::BinaryType::Object, {}};
    }
    // A system class is identified by its name alone; a temporary builder encodes it with the same
    // length prefix as other texts.
    static Member SystemClassMember(std::string name, std::string_view type) {
        StreamBuilder info;
        info.Text(type);
        return Member{std::move(name), Engine::Serialization::BinaryType::SystemClass, info.Bytes()};
    }
    // Unlike a system class, the name is followed by a library id, which should match one given to
    // Library for the stream to be well formed.
    static Member ClassMember(std::string name, std::string_view type, std::int32_t library) {
        StreamBuilder info;
        info.Text(type).Int32(library);
        return Member{std::move(name), Engine::Serialization::BinaryType::Class, info.Bytes()};
    }

private:
    std::vector<std::byte> _bytes;
};

} // namespace Sample
