# The browser build's programs: the game page (vantor-web, in build/web/page) and the simulation
# for node (vantor-sim.js).

# The simulation reads the data files where the build was made from, straight off the host's
# file system.
target_link_options(vantor-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# The page's part of the backend, apart from the engine library that every program links.
file(GLOB VANTOR_WEB_SOURCES CONFIGURE_DEPENDS engine/platform/web/*.cpp)
add_library(vantor_web STATIC ${VANTOR_WEB_SOURCES})
target_link_libraries(vantor_web PUBLIC vantor_engine PRIVATE vantor_warnings)

set(VANTOR_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
file(GLOB VANTOR_WEB_APP CONFIGURE_DEPENDS app/web/*.cpp)
add_executable(vantor-web app/vantor_web.cpp ${VANTOR_WEB_APP})
target_link_libraries(vantor-web PRIVATE vantor_app vantor_web vantor_warnings)
set_target_properties(vantor-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VANTOR_PAGE_DIR})
target_link_options(vantor-web PRIVATE
    -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=VantorGame
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sDISABLE_DEPRECATED_FIND_EVENT_TARGET_BEHAVIOR=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    "--embed-file=${CMAKE_SOURCE_DIR}/assets@/assets")
set_property(TARGET vantor-web APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/assets/stats.json ${CMAKE_SOURCE_DIR}/assets/settings.json)

# The page itself, and its font: a subset of Nanum Gothic Bold with the game's own characters.
file(GLOB VANTOR_PAGE_FILES CONFIGURE_DEPENDS app/web/*.html app/web/*.js app/web/*.webmanifest)
set(VANTOR_PAGE_OUTPUTS)
foreach(f ${VANTOR_PAGE_FILES})
    get_filename_component(name ${f} NAME)
    add_custom_command(OUTPUT ${VANTOR_PAGE_DIR}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${VANTOR_PAGE_DIR}/${name}
                       DEPENDS ${f} VERBATIM)
    list(APPEND VANTOR_PAGE_OUTPUTS ${VANTOR_PAGE_DIR}/${name})
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(VANTOR_PYFTSUBSET pyftsubset REQUIRED)
set(VANTOR_FONT /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf CACHE FILEPATH "The page's font, subset at build time")
file(GLOB_RECURSE VANTOR_TEXT_SOURCES CONFIGURE_DEPENDS game/*.cpp game/*.hpp assets/*.json app/web/*.html)
add_custom_command(OUTPUT ${VANTOR_PAGE_DIR}/vantor.woff2
                   COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/font_subset.py --root ${CMAKE_SOURCE_DIR}
                           --font ${VANTOR_FONT} --pyftsubset ${VANTOR_PYFTSUBSET} --out ${VANTOR_PAGE_DIR}/vantor.woff2
                   DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/font_subset.py ${VANTOR_TEXT_SOURCES} ${VANTOR_FONT}
                   COMMENT "Font subset for the page" VERBATIM)
add_custom_target(vantor-page ALL DEPENDS ${VANTOR_PAGE_OUTPUTS} ${VANTOR_PAGE_DIR}/vantor.woff2 vantor-web)
