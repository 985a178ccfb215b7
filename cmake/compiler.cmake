# Compiler and linker settings that every target shares.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_CHECKED
    "-Og -g1 -DVTL_CHECKED -D_GLIBCXX_ASSERTIONS -fsanitize=undefined,float-cast-overflow -fno-sanitize=vptr -fsanitize-undefined-trap-on-error")

# Windows records are routinely initialised by their first field alone, and VARIANT is read through its union.
string(APPEND CMAKE_CXX_FLAGS " -Wall -Wextra -Werror -Wno-missing-field-initializers -fno-strict-aliasing")
if(VTL_PROCESSOR STREQUAL "i686")
    # SSE arithmetic rounds as the 64-bit build does; Windows callers align the stack to 4 bytes only.
    string(APPEND CMAKE_CXX_FLAGS " -msse2 -mfpmath=sse -mincoming-stack-boundary=2")
endif()
# Source paths in messages and debug information are relative to the checkout, so that every checkout names its own
# files and shares one compiler cache with the others.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
add_compile_definitions(NOMINMAX STRICT _WIN32_WINNT=0x0601)
add_link_options(-static)
link_libraries(ole32 oleaut32 uuid comctl32 comdlg32)
include_directories(${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)

# Thin archives only list their objects, which makes relinking after a small change quick.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let checkouts share one cache; the sloppiness is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
