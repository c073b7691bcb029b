# The libraries and fonts, all from Debian packages (scripts/packages.txt).

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Fmt REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET sdl2 glesv2 openal freetype2 libcurl stb)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)

# Bullet's own package file would also pull in its dynamics, and Recast ships none.
function(import_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "HEADER;FOLDER" "LIBRARIES")
    find_path(${name}_INCLUDE_DIR ${ARG_HEADER} PATH_SUFFIXES ${ARG_FOLDER} REQUIRED)
    add_library(${name} INTERFACE IMPORTED)
    target_include_directories(${name} INTERFACE ${${name}_INCLUDE_DIR})
    foreach(library IN LISTS ARG_LIBRARIES)
        find_library(${library}_LIBRARY ${library} REQUIRED)
        target_link_libraries(${name} INTERFACE ${${library}_LIBRARY})
    endforeach()
endfunction()

import_library(Bullet HEADER btBulletCollisionCommon.h FOLDER bullet LIBRARIES BulletCollision LinearMath)
import_library(RecastNavigation HEADER Recast.h FOLDER recastnavigation LIBRARIES Recast Detour DetourCrowd)

find_file(VANTRO_FONT Comfortaa-Bold.ttf PATHS /usr/share/fonts/truetype/comfortaa REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_file(VANTRO_FALLBACK_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy REQUIRED NO_CMAKE_FIND_ROOT_PATH)
