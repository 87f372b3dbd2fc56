/*
 * Ties C++ types to the class names of a stream and moves whole object graphs between the two.
 * Registration comes first: Enum, Class and Abstract fill the registry and the tables keyed by C++
 * type, and Class hands back a binding to which members are then added. Write and Read look up the
 * root's binding and try its plan with the direct writer or reader; when that yields nothing, they
 * start again through a tree of NrbfObject. Objects held by pointer go through one table per base
 * type, which picks the binding by dynamic type when encoding and by class name when decoding.
 */
#pragma once

#include "engine/serialization/BoundPlan.h"
#include "engine/serialization/BoundReader.h"
#include "engine/serialization/BoundWriter.h"
#include "engine/serialization/ClassBindingBase.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/ReaderLimits.h"
#include "engine/serialization/TypeRegistry.h"

#include <cassert>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tl/expected.hpp>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine::Serialization {

// Declared ahead because Schema's members name ClassBinding, while ClassBinding.h is included only
// at the end of this header, once Schema is complete.
template <typename T>
class ClassBinding;

// C++ types bound to the classes of a stream, written and read directly:
//
//   Schema schema;
//   schema.Enum<BoosterType>("GoogleSheets.GoogleSheetsSettings.BoosterType", kLibrary);
//   schema.Class<BoosterData>("GoogleSheets.GoogleSheetsSettings.BoosterData", kLibrary)
//       .Bind(&BoosterData::value, "value")
//       .Bind(&BoosterData::type, "type");
//   auto bytes = schema.Write(data);               // tl::expected<std::vector<std::byte>, NrbfError>
//   auto back = schema.Read<BoosterData>(*bytes);  // tl::expected<BoosterData, NrbfError>
//
// Field types: std::int32_t, bool, float, std::string, std::optional<std::string>, registered
// enums, registered classes by value or as std::unique_ptr (which may be null and may hold any
// class registered with Base<> of it), and std::vector of std::int32_t, std::string, registered
// classes or std::unique_ptr of them. Register a type before the members that use it.
class Schema {
public:
    Schema() = default;
    // The functions stored by AddSubclass capture this, and each binding is constructed from
    // *this, so a schema has to stay where it was made. Deleting the copies also leaves the class
    // without implicit moves.
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    template <typename E>
    requires std::is_enum_v<E>
    void Enum(std::string fullName, std::string library);
    template <typename T>
    requires std::is_class_v<T> && std::default_initializable<T> ClassBinding<T>
    &Class(std::string fullName, std::string library);
    // A class or interface that is only ever a declared type: list elements and pointer targets.
    template <typename T>
    requires std::is_class_v<T>
    void Abstract(std::string fullName, std::string library);

    // The direct writer's bytes, or the general writer's where the graph needs it (and its errors).
    template <typename T>
    tl::expected<std::vector<std::byte>, NrbfError> Write(const T& root, WriterOptions options = {}) const;
    // The direct writer alone (BoundWriter): the same bytes as the general one, or nullopt.
    template <typename T>
    std::optional<std::vector<std::byte>> WriteDirect(const T& root, WriterOptions options = {}) const;
    // Through an object tree and NrbfWriter, with their checks and messages.
    template <typename T>
    tl::expected<std::vector<std::byte>, NrbfError> WriteGeneral(const T& root,
                                                                 WriterOptions options = {}) const;
    // The direct reader when the stream is in its plain form, else the general one.
    template <typename T>
    tl::expected<T, NrbfError> Read(std::span<const std::byte> bytes, ReaderLimits limits = {}) const;
    // The direct reader alone (BoundReader): nullopt for a stream not in its plain form, valid or not.
    template <typename T>
    std::optional<T> ReadDirect(std::span<const std::byte> bytes, ReaderLimits limits = {}) const;
    // The general reader alone, with its full checks and messages.
    template <typename T>
    tl::expected<T, NrbfError> ReadGeneral(std::span<const std::byte> bytes, ReaderLimits limits = {}) const;
    template <typename T>
    tl::expected<NrbfObject, NrbfError> ToObject(const T& value) const;
    template <typename T>
    tl::expected<T, NrbfError> FromObject(const NrbfObject& object) const;

    const TypeRegistry& Registry() const { return _registry; }

    // For bindings and field codecs.
    template <typename T>
    const std::string& ClassName() const;
    template <typename E>
    const std::string& EnumName() const;
    template <typename T>
    const ClassBinding<T>& BindingOf() const;
    // An object held through a B: encoded or built as the registered class of its dynamic type.
    template <typename B>
    tl::expected<std::unique_ptr<NrbfObject>, NrbfError> EncodeHeld(const B& value) const;
    template <typename B>
    tl::expected<std::unique_ptr<B>, NrbfError> DecodeHeld(const NrbfObject& object) const;
    // Lets a std::unique_ptr<B> hold a D. D must already have gone through Class, because its name
    // and binding are looked up at once. Repeating a pair replaces its entries instead of adding
    // new ones.
    template <typename D, typename B>
    void AddSubclass();
    // The classes a std::unique_ptr<B> may hold, for the direct reader and writer; filled as they register.
    template <typename B>
    const HeldTypes& HeldTypesOf();

private:
    // Gives tables of different B one type to be stored under; the virtual destructor lets the map
    // destroy each through this base.
    struct SubclassTableBase {
        virtual ~SubclassTableBase() = default;
    };
    template <typename B>
    struct SubclassTable : SubclassTableBase {
        using Encoder = std::function<tl::expected<std::unique_ptr<NrbfObject>, NrbfError>(const B&)>;
        using Decoder = std::function<tl::expected<std::unique_ptr<B>, NrbfError>(const NrbfObject&)>;
        std::unordered_map<std::type_index, Encoder> encoders;
        std::unordered_map<std::string, Decoder> decoders;
        HeldTypes held;
    };
    template <typename B>
    SubclassTable<B>& Subclasses();

    // Looks up without creating, so it can be const: null means nothing has yet asked for or added
    // to a table for B.
    template <typename B>
    const SubclassTable<B>* FindSubclasses() const;

    TypeRegistry _registry;
    // Filled by Class and Abstract alike, so a name here does not imply an entry in _bindings.
    std::unordered_map<std::type_index, std::string> _classNames;
    std::unordered_map<std::type_index, std::string> _enumNames;
    // Owned through pointers, so the binding reference that Class returns stays good while later
    // registrations grow the map.
    std::unordered_map<std::type_index, std::unique_ptr<ClassBindingBase>> _bindings;
    std::unordered_map<std::type_index, std::unique_ptr<SubclassTableBase>> _subclasses;
};

template <typename E>
requires std::is_enum_v<E>
void Schema::Enum(std::string fullName, std::string library) {
    // An enum with a 64-bit underlying type stops the build here; one of 1, 2 or 4 bytes passes.
    static_assert(sizeof(E) <= sizeof(std::int32_t), "an enum is stored as a 32-bit integer");
    assert(!_enumNames.contains(typeid(E)) && "an enum is registered twice");
    // The name is copied here before the next line moves it into the registry; in the other order
    // the table would receive a moved-from string.
    _enumNames.emplace(typeid(E), fullName);
    _registry.AddEnum(EnumDescriptor{std::move(fullName), std::move(library)});
}

template <typename T>
requires std::is_class_v<T> && std::default_initializable<T> ClassBinding<T>
&Schema::Class(std::string fullName, std::string library) {
    assert(!_classNames.contains(typeid(T)) && "a class is registered twice");
    _classNames.emplace(typeid(T), fullName);
    ClassDescriptor& descriptor =
        _registry.AddClass(ClassDescriptor{std::move(fullName), std::move(library), {}, {}, false});
    auto binding = std::make_unique<ClassBinding<T>>(*this, descriptor);
    // Taken before the pointer is moved into the map; the move changes the owner, not the address
    // of the binding.
    ClassBinding<T>& result = *binding;
    _bindings.emplace(typeid(T), std::move(binding));
    // Makes T one of the choices for std::unique_ptr<T> itself. This has to follow both emplace
    // calls, as AddSubclass reads the name and the binding back from those maps.
    AddSubclass<T, T>();
    return result;
}

template <typename T>
requires std::is_class_v<T>
void Schema::Abstract(std::string fullName, std::string library) {
    assert(!_classNames.contains(typeid(T)) && "a class is registered twice");
    _classNames.emplace(typeid(T), fullName);
    // The last field is true here and false in Class. No binding is made and T is not added to its
    // own table, so a pointer to T can hold only classes that AddSubclass enters for it.
    _registry.AddClass(ClassDescriptor{std::move(fullName), std::move(library), {}, {}, true});
}

template <typename T>
tl::expected<std::vector<std::byte>, NrbfError> Schema::Write(const T& root, WriterOptions options) const {
    // An empty result carries no reason and is not reported. The general path encodes the same
    // root from the start, so a failing graph costs both attempts and returns the general writer's
    // error.
    if (auto direct = WriteDirect(root, options)) {
        return std::move(*direct);
    }
    return WriteGeneral(root, options);
}

template <typename T>
std::optional<std::vector<std::byte>> Schema::WriteDirect(const T& root, WriterOptions options) const {
    return BoundWriter(options).Write(BindingOf<T>().Plan(), &root);
}

template <typename T>
tl::expected<std::vector<std::byte>, NrbfError> Schema::WriteGeneral(const T& root,
                                                                     WriterOptions options) const {
    auto object = ToObject(root);
    if (!object) {
        return tl::unexpected(object.error());
    }
    return NrbfWriter(_registry, options).Write(*object);
}

template <typename T>
tl::expected<T, NrbfError> Schema::Read(std::span<const std::byte> bytes, ReaderLimits limits) const {
    // As in Write, nullopt only means that the general reader takes the same bytes from the
    // beginning, under the same limits; its result, value or error, is final.
    if (auto direct = ReadDirect<T>(bytes, limits)) {
        return std::move(*direct);
    }
    return ReadGeneral<T>(bytes, limits);
}

template <typename T>
std::optional<T> Schema::ReadDirect(std::span<const std::byte> bytes, ReaderLimits limits) const {
    // The value is default-constructed inside the optional and filled in place. A reader that
    // stops halfway may leave some members set, so the reset below discards the whole object and
    // no partial T gets out.
    std::optional<T> value(std::in_place);
    if (!BoundReader(bytes, limits).Read(BindingOf<T>().Plan(), &*value)) {
        value.reset();
    }
    return value;
}

template <typename T>
tl::expected<T, NrbfError> Schema::ReadGeneral(std::span<const std::byte> bytes, ReaderLimits limits) const {
    auto object = NrbfReader(_registry, limits).Read(bytes);
    if (!object) {
        return tl::unexpected(object.error());
    }
    return FromObject<T>(*object);
}

template <typename T>
tl::expected<NrbfObject, NrbfError> Schema::ToObject(const T& value) const {
    auto object = BindingOf<T>().Encode(value);
    if (!object) {
        return tl::unexpected(object.error());
    }
    // The first star unwraps the expected, the second the pointer Encode returned; the object is
    // then moved out, not copied.
    return std::move(**object);
}

template <typename T>
tl::expected<T, NrbfError> Schema::FromObject(const NrbfObject& object) const {
    // The name must match exactly. A root whose class derives from T is refused even when a
    // std::unique_ptr<T> could hold it, because the result is a T by value.
    if (object.ClassName() != ClassName<T>()) {
        return tl::unexpected(NrbfError{"an object of class " + object.ClassName() + " where a " +
                                            ClassName<T>() + " is expected",
                                        object.SourceOffset()});
    }
    // Members start value-initialized, and Decode fills them through the reference; on an error
    // the partly decoded value is dropped.
    T value{};
    if (auto decoded = BindingOf<T>().Decode(object, value); !decoded) {
        return tl::unexpected(decoded.error());
    }
    return value;
}

template <typename T>
const std::string& Schema::ClassName() const {
    const auto it = _classNames.find(typeid(T));
    assert(it != _classNames.end() && "a class is used before it is registered");
    return it->second;
}

template <typename E>
const std::string& Schema::EnumName() const {
    const auto it = _enumNames.find(typeid(E));
    assert(it != _enumNames.end() && "an enum is used before it is registered");
    return it->second;
}

template <typename T>
const ClassBinding<T>& Schema::BindingOf() const {
    const auto it = _bindings.find(typeid(T));
    assert(it != _bindings.end() && "a class is used before it is registered");
    // The downcast holds because Class<T> is the only place that adds entries, and it stores a
    // ClassBinding<T> under typeid(T).
    return static_cast<const ClassBinding<T>&>(*it->second);
}

template <typename B>
const Schema::SubclassTable<B>* Schema::FindSubclasses() const {
    const auto it = _subclasses.find(typeid(B));
    return it == _subclasses.end() ? nullptr : static_cast<const SubclassTable<B>*>(it->second.get());
}

template <typename B>
tl::expected<std::unique_ptr<NrbfObject>, NrbfError> Schema::EncodeHeld(const B& value) const {
    const SubclassTable<B>* table = FindSubclasses<B>();
    // For a polymorphic B, typeid(value) is the dynamic type: a D passed as const B& finds D's
    // encoder. The decltype only names the iterator type and evaluates nothing, so a null table is
    // not touched; the test below checks for null before comparing iterators.
    const auto it = table ? table->encoders.find(typeid(value)) : decltype(table->encoders.end()){};
    if (table == nullptr || it == table->encoders.end()) {
        // The offset is 0 because a C++ value has no position in a stream; DecodeHeld can give the
        // object's own.
        return tl::unexpected(NrbfError{std::string("C++ type ") + typeid(value).name() + ", held as " +
                                            ClassName<B>() + ", is not registered as one",
                                        0});
    }
    return it->second(value);
}

template <typename B>
tl::expected<std::unique_ptr<B>, NrbfError> Schema::DecodeHeld(const NrbfObject& object) const {
    const SubclassTable<B>* table = FindSubclasses<B>();
    // The class name in the stream picks the C++ type, so a class that is registered but was never
    // added for B is refused here.
    const auto it = table ? table->decoders.find(object.ClassName()) : decltype(table->decoders.end()){};
    if (table == nullptr || it == table->decoders.end()) {
        return tl::unexpected(NrbfError{"class " + object.ClassName() +
                                            " has no C++ type that can be held as " + ClassName<B>(),
                                        object.SourceOffset()});
    }
    return it->second(object);
}

template <typename B>
Schema::SubclassTable<B>& Schema::Subclasses() {
    // Indexing inserts a null pointer for a new B, which is filled just below; later calls get the
    // same table.
    auto& slot = _subclasses[typeid(B)];
    if (!slot) {
        slot = std::make_unique<SubclassTable<B>>();
    }
    return static_cast<SubclassTable<B>&>(*slot);
}

template <typename B>
const HeldTypes& Schema::HeldTypesOf() {
    // May create an empty table, hence not const. The reference can be taken before any class is
    // added for B, and later additions show through it.
    return Subclasses<B>().held;
}

template <typename D, typename B>
void Schema::AddSubclass() {
    static_assert(std::is_base_of_v<B, D>);
    auto& table = Subclasses<B>();
    // The cast down to D is sound because EncodeHeld reaches this entry only when the value's type
    // is exactly D.
    table.encoders[typeid(D)] = [this](const B& value) {
        return BindingOf<D>().Encode(static_cast<const D&>(value));
    };
    // The binding is looked up when the function runs, not now, so members bound after
    // registration take part in decoding.
    table.decoders[ClassName<D>()] =
        [this](const NrbfObject& object) -> tl::expected<std::unique_ptr<B>, NrbfError> {
        auto value = std::make_unique<D>();
        if (auto decoded = BindingOf<D>().Decode(object, *value); !decoded) {
            return tl::unexpected(decoded.error());
        }
        return std::unique_ptr<B>(std::move(value));
    };
    // The address is kept, not a copy: Class gets here before its caller has bound a single
    // member.
    const ClassPlan* plan = &BindingOf<D>().Plan();
    // The slot must point to a std::unique_ptr<B>. It takes ownership of the new D and destroys
    // what it held before. The returned address is that of the D, not of its B part, since the two
    // can differ under multiple inheritance and the plan beside it describes D.
    table.held.byName[ClassName<D>()] = HeldChoice{plan, [](void* slot) -> void* {
                                                       auto made = std::make_unique<D>();
                                                       D* object = made.get();
                                                       *static_cast<std::unique_ptr<B>*>(slot) =
                                                           std::move(made);
                                                       return object;
                                                   }};
    // Only the plan is needed under the C++ type, as an object found by its type already exists.
    table.held.byType[typeid(D)] = plan;
}

} // namespace Engine::Serialization

#include "engine/serialization/ClassBinding.h"
