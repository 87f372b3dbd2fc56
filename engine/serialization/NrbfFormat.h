#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Codes and fixed names of the MS-NRBF stream format.
namespace Engine::Serialization {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The assembly the .NET runtime's own types (List`1, Int32, String) are recorded with.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kListTypePrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kEnumValueMember = "value__";

std::string_view RecordTypeName(std::uint8_t code);
std::string_view PrimitiveTypeName(PrimitiveType type);
// The primitive type for a code that may stand for a value (not Null or String); nullopt otherwise.
std::optional<PrimitiveType> ValuePrimitiveType(std::uint8_t code);
// Byte size of a fixed-size primitive; nullopt for Char and Decimal, whose size varies.
std::optional<std::size_t> PrimitiveFixedSize(PrimitiveType type);

} // namespace Engine::Serialization
