# Set-up of the browser build, before the libraries: Debian's emscripten with its own system
# libraries only. The host's /usr/include must not reach em++ (its C library headers would
# shadow emscripten's), so the one header-only library we need, nlohmann's JSON, is copied into
# the build as an include folder of its own.
find_path(VANTOR_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT VANTOR_HOST_JSON_DIR)
    message(FATAL_ERROR "nlohmann/json.hpp not found (install nlohmann-json3-dev)")
endif()
set(VANTOR_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(COPY ${VANTOR_HOST_JSON_DIR}/nlohmann DESTINATION ${VANTOR_WEB_JSON_INCLUDE})
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${VANTOR_WEB_JSON_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# This libc++ has coroutines only as <experimental/coroutine> (see engine/core/Coroutine.hpp),
# which clang 14 accepts with a deprecation warning per coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# No threads in the browser build (they would need cross-origin isolation from every host that
# serves the page): the programs run on the page's one thread, and Threads::Threads is empty.
add_library(Threads::Threads INTERFACE IMPORTED)
