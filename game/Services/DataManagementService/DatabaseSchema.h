#pragma once

#include "engine/serialization/Schema.h"

#include <string_view>

namespace Services::DataManagementService {

// The library the game's classes are recorded in, as the runtime that first wrote these files named it.
inline constexpr std::string_view GameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The classes of both databases bound to the stored file format: every record, container and database,
// under its full name and with its members in stored order.
const Engine::Serialization::Schema& DatabaseSchema();

} // namespace Services::DataManagementService
