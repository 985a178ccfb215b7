find_program(WIDL ${VTL_TOOL_PREFIX}-widl REQUIRED)
find_path(STANDARD_IDL_FOLDER oaidl.idl PATHS /usr/include/wine/wine/windows /usr/include/wine/windows REQUIRED)
find_path(STANDARD_TLB_FOLDER stdole2.tlb PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows REQUIRED)

# An object library of the resource script SCRIPT, which embeds the type library compiled from IDL by the name of that
# file with the ending .tlb. DEPENDS lists the other files that the script reads.
function(vtl_add_resources name)
    cmake_parse_arguments(arg "" "SCRIPT;IDL" "DEPENDS" ${ARGN})
    cmake_path(ABSOLUTE_PATH arg_IDL)
    cmake_path(GET arg_IDL STEM stem)
    set(library ${CMAKE_CURRENT_BINARY_DIR}/${stem}.tlb)
    set(shared_types ${PROJECT_SOURCE_DIR}/src/resources)
    add_custom_command(OUTPUT ${library}
        COMMAND ${WIDL} -t -I ${STANDARD_IDL_FOLDER} -I ${shared_types} -L ${STANDARD_TLB_FOLDER} -o ${stem}.tlb ${arg_IDL}
        DEPENDS ${arg_IDL} ${shared_types}/standard_types.idl)

    add_library(${name} OBJECT ${arg_SCRIPT} ${library})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    set_source_files_properties(${arg_SCRIPT} PROPERTIES OBJECT_DEPENDS "${library};${arg_DEPENDS}")
endfunction()
