# Every source file below a folder, so that adding a file needs no edit here.
function(list_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    if(NOT sources)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Empty.cpp CONTENT "")
        set(sources ${PROJECT_BINARY_DIR}/Empty.cpp)
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# add_layer(<name> [<layers it may include>...]) makes src/<name> a library.
#
# src/ itself is on no include path. Each layer exports a folder that holds only a link to that layer, so an include
# that goes against the arrows does not compile.
function(add_layer name)
    set(exported ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${exported})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${exported}/${name} SYMBOLIC)

    list_sources(sources ${name})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${exported})
    target_link_libraries(${name} PUBLIC ${ARGN})
    precompile_common_headers(${name})
endfunction()

# Only outside headers are precompiled: they never change, so the compiler cache stays warm.
function(precompile_common_headers target)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <atomic> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <mutex> <optional>
        <span> <string> <unordered_map> <variant> <vector> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> ${ARGN})
    target_compile_options(${target} PRIVATE -fpch-preprocess -fpch-deps)
endfunction()
