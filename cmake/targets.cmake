# The kinds of target that the project is made of. Each takes FOLDERS, whose .cpp files it builds (subfolders
# included), further SOURCES, and the libraries it LINKS.

set(VTL_PRECOMPILED_HEADERS
    <windows.h> <commctrl.h> <ole2.h> <ocidl.h> <olectl.h>
    <algorithm> <array> <cstddef> <cstdint> <cstring> <functional> <map> <memory> <optional> <span> <string>
    <string_view> <unordered_map> <utility> <variant> <vector>)

# A target that only holds a precompiled header for other targets to reuse.
function(vtl_add_precompiled_header name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${VTL_PRECOMPILED_HEADERS} ${ARGN})
endfunction()

function(vtl_fill_target name)
    cmake_parse_arguments(arg "" "PRECOMPILED" "FOLDERS;SOURCES;LINKS" ${ARGN})
    foreach(folder IN LISTS arg_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
        list(APPEND arg_SOURCES ${found})
    endforeach()
    if(NOT arg_SOURCES)
        file(CONFIGURE OUTPUT empty.cpp CONTENT "")
        set(arg_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    endif()
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED vtl_precompiled)
    endif()
    target_sources(${name} PRIVATE ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
    target_precompile_headers(${name} REUSE_FROM ${arg_PRECOMPILED})
endfunction()

# Every module of the checked build has a checking allocator of its own.
function(vtl_link_checks name)
    if(TARGET vtl_checked_heap)
        target_link_libraries(${name} PRIVATE vtl_checked_heap)
    endif()
endfunction()

function(vtl_add_library name)
    add_library(${name} STATIC)
    vtl_fill_target(${name} ${ARGN})
endfunction()

find_program(VTL_OBJDUMP ${VTL_TOOL_PREFIX}-objdump REQUIRED)

# A DLL called FILE, which exports what the .def file among its SOURCES lists, undecorated. The build fails when it
# imports anything but the system's libraries, or exports a decorated name.
function(vtl_add_dll name)
    cmake_parse_arguments(arg "" "FILE" "SOURCES" ${ARGN})
    set(definitions ${arg_SOURCES})
    list(FILTER definitions INCLUDE REGEX "\\.def$")
    if(NOT definitions)
        message(FATAL_ERROR "${arg_FILE} needs a .def file among its SOURCES")
    endif()
    cmake_path(GET arg_FILE STEM stem)
    cmake_path(GET arg_FILE EXTENSION extension)
    add_library(${name} MODULE)
    set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${extension} DEFINE_SYMBOL "")
    target_link_options(${name} PRIVATE -Wl,--enable-stdcall-fixup $<$<CONFIG:Release>:-s>)
    vtl_fill_target(${name} SOURCES ${arg_SOURCES} ${arg_UNPARSED_ARGUMENTS})
    vtl_link_checks(${name})
    target_link_libraries(${name} PRIVATE vtl_thread_storage)
    add_custom_command(TARGET ${name} POST_BUILD VERBATIM
        COMMAND ${PROJECT_SOURCE_DIR}/tools/check-module ${VTL_OBJDUMP} $<TARGET_FILE:${name}>)
endfunction()

function(vtl_add_program name)
    add_executable(${name})
    vtl_fill_target(${name} ${ARGN})
    vtl_link_checks(${name})
endfunction()

# Seconds that any one test case may take, on either width.
set(VTL_TEST_TIME_LIMIT 120)

# The doctest program NAME_tests, which CTest runs as NAME. LOADS names the DLL targets that it needs at run time.
function(vtl_add_tests name)
    cmake_parse_arguments(arg "" "" "LOADS" ${ARGN})
    vtl_add_program(${name}_tests PRECOMPILED vtl_test_precompiled ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name}_tests PRIVATE vtl_test_harness)
    if(arg_LOADS)
        add_dependencies(${name}_tests ${arg_LOADS})
    endif()
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tools/run-program --time-limit ${VTL_TEST_TIME_LIMIT} $<TARGET_FILE:${name}_tests>
             WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()
