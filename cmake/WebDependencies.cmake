# The libraries of the browser build, under the names the desktop's packages give them. SDL2, FreeType,
# HarfBuzz and Bullet were built for the web by scripts/build-web into the prefixes of KORVANE_WEB_PREFIXES;
# the header-only ones are Debian's, seen through a folder of their own so that no other system header is.
set(KORVANE_WEB_PREFIXES "" CACHE STRING "Install prefixes of the libraries built for the web")
if(NOT KORVANE_WEB_PREFIXES)
  message(FATAL_ERROR "The web build needs KORVANE_WEB_PREFIXES: run scripts/build-web")
endif()

set(KORVANE_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${KORVANE_WEB_HEADERS})
foreach(folder nlohmann tl CLI glm stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${KORVANE_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

function(korvane_web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBRARIES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(include ${arg_INCLUDES})
    find_path(found_${target}_${include} ${include} PATHS ${KORVANE_WEB_PREFIXES} PATH_SUFFIXES include
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND includes ${found_${target}_${include}})
  endforeach()
  set(libraries)
  foreach(library ${arg_LIBRARIES})
    find_library(found_${target}_${library} NAMES ${library} PATHS ${KORVANE_WEB_PREFIXES} PATH_SUFFIXES lib
                 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND libraries ${found_${target}_${library}})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

korvane_web_library(SDL2::SDL2 INCLUDES SDL2/SDL.h LIBRARIES SDL2)
# SDL's own headers include each other without the folder.
get_target_property(sdl_includes SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
set_property(TARGET SDL2::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${sdl_includes}/SDL2)
korvane_web_library(Freetype::Freetype INCLUDES freetype2/ft2build.h LIBRARIES freetype)
get_target_property(ft_includes Freetype::Freetype INTERFACE_INCLUDE_DIRECTORIES)
set_property(TARGET Freetype::Freetype PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ft_includes}/freetype2)
korvane_web_library(PkgConfig::HARFBUZZ INCLUDES harfbuzz/hb.h LIBRARIES harfbuzz)
get_target_property(hb_includes PkgConfig::HARFBUZZ INTERFACE_INCLUDE_DIRECTORIES)
set_property(TARGET PkgConfig::HARFBUZZ PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${hb_includes}/harfbuzz)
# In the order they depend on each other, as a static link needs.
korvane_web_library(PkgConfig::BULLET INCLUDES bullet/btBulletDynamicsCommon.h
                    LIBRARIES BulletSoftBody BulletDynamics BulletCollision LinearMath)
get_target_property(bt_includes PkgConfig::BULLET INTERFACE_INCLUDE_DIRECTORIES)
set_property(TARGET PkgConfig::BULLET PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${bt_includes}/bullet)

# Header-only.
foreach(target nlohmann_json::nlohmann_json tl::expected CLI11::CLI11 korvane_web_headers)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${KORVANE_WEB_HEADERS})
endforeach()
# The browser's OpenAL is emscripten's own; there are no threads to link.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
