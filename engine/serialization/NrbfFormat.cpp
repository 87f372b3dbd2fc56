/*
 * Maps the numeric codes of the format to names for messages, and to the facts needed to read
 * primitives: whether a code can stand for a value and how many bytes that value takes. The
 * functions are pure lookups with no shared state. Codes without an entry give "unknown" or
 * nullopt, so a caller can pass a byte straight from a stream.
 */
#include "engine/serialization/NrbfFormat.h"

namespace Engine::Serialization {

std::string_view RecordTypeName(std::uint8_t code) {
    // The enum has a fixed underlying type, so casting a byte without an enumerator is well
    // defined. Code 18, for example, matches no case and falls through to "unknown".
    switch (static_cast<RecordType>(code)) {
    case RecordType::SerializedStreamHeader:
        return "SerializationHeader";
    case RecordType::ClassWithId:
        return "ClassWithId";
    case RecordType::SystemClassWithMembers:
        return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
        return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
        return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
        return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
        return "BinaryObjectString";
    case RecordType::BinaryArray:
        return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
        return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
        return "MemberReference";
    case RecordType::ObjectNull:
        return "ObjectNull";
    case RecordType::MessageEnd:
        return "MessageEnd";
    case RecordType::BinaryLibrary:
        return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
        return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
        return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
        return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
        return "ArraySingleObject";
    case RecordType::ArraySingleString:
        return "ArraySingleString";
    case RecordType::MethodCall:
        return "MethodCall";
    case RecordType::MethodReturn:
        return "MethodReturn";
    }
    return "unknown";
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "Char";
    case PrimitiveType::Decimal:
        return "Decimal";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpan";
    case PrimitiveType::DateTime:
        return "DateTime";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    case PrimitiveType::Null:
        return "Null";
    case PrimitiveType::String:
        return "String";
    }
    return "unknown";
}

// Tests the raw code before the cast, so a returned value is an enumerator that can stand for a
// value. Codes 0 and 4 have no enumerator, and everything from Null (17) up is refused: 3 gives
// Char, 4 gives nullopt, 16 gives UInt64, 17 gives nullopt.
std::optional<PrimitiveType> ValuePrimitiveType(std::uint8_t code) {
    if (code == 0 || code == 4 || code >= static_cast<std::uint8_t>(PrimitiveType::Null)) {
        return std::nullopt;
    }
    return static_cast<PrimitiveType>(code);
}

std::optional<std::size_t> PrimitiveFixedSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // Char and Decimal land here, and so do Null and String. A caller has to test the result
    // before multiplying it by an element count.
    default:
        return std::nullopt;
    }
}

} // namespace Engine::Serialization
