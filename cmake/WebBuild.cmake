# The game for the browser: WebAssembly with WebGL 2, emscripten's OpenAL, no threads, the resources of a
# desktop build packed into one preloaded file, and a page of our own around the canvas.
include(cmake/WebDependencies.cmake)

set(KORVANE_NATIVE_RESOURCES "" CACHE PATH "The resources folder of a desktop build (sounds, tables, atlas)")
if(NOT EXISTS ${KORVANE_NATIVE_RESOURCES}/UI/SpriteAtlas.png)
  message(FATAL_ERROR "The web build needs KORVANE_NATIVE_RESOURCES with a drawn sprite atlas: run "
                      "scripts/build-web")
endif()

# The page and what it loads, alone in their folder, so that it can be served as it is.
set(KORVANE_WEB_OUTPUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page and the game go")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${KORVANE_WEB_OUTPUT})

# The JS exceptions of this emscripten: the engine reports failures by throwing. Tail calls: a task that
# awaits another hands over to it directly, which WebAssembly does with its tail-call instructions.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

# This emscripten's C++ library predates parts of C++20 the sources use; these fill them in.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/include)
add_compile_options(-include ${CMAKE_SOURCE_DIR}/engine/platform/web/LibraryGaps.h
                    -Wno-deprecated-experimental-coroutine)

add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(app)
