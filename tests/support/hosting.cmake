# What the tests share with the sample and the benchmarks. It needs no test framework and is compiled as the product is.
vtl_add_library(vtl_desktop FOLDERS ${CMAKE_CURRENT_LIST_DIR}/desktop LINKS vtl_framework)
vtl_add_library(vtl_container FOLDERS ${CMAKE_CURRENT_LIST_DIR}/container LINKS vtl_desktop)
vtl_add_library(vtl_provider FOLDERS ${CMAKE_CURRENT_LIST_DIR}/provider LINKS vtl_rowset)
target_include_directories(vtl_desktop PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_include_directories(vtl_provider PUBLIC ${PROJECT_SOURCE_DIR}/tests)
