# Build helpers shared by every folder.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network)
find_package(PkgConfig REQUIRED)

# moc through a script that leaves out the include folders outside the project (see the script); every
# target gets it from `halvio_moc_own_includes`, called once all targets exist.
get_target_property(HALVIO_MOC Qt6::moc LOCATION)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-own-includes.sh.in ${CMAKE_BINARY_DIR}/moc-own-includes.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE)
function(halvio_moc_own_includes directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-own-includes.sh)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        halvio_moc_own_includes(${subdirectory})
    endforeach()
endfunction()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
endif()

# Compile settings every target of the project shares.
add_library(halvio_base INTERFACE)
target_compile_options(halvio_base INTERFACE -Wall -Wextra)
# The test build keeps the project's own code warning-free: its warnings are errors there. The sanitizer
# and fuzz builds (other compilers' or instrumentation's warnings) and the release builds only print them.
if(HALVIO_TESTS AND NOT HALVIO_SANITIZE AND NOT HALVIO_FUZZ)
    set(HALVIO_WERROR_DEFAULT ON)
else()
    set(HALVIO_WERROR_DEFAULT OFF)
endif()
option(HALVIO_WERROR "Treat warnings in the project's own code as errors" ${HALVIO_WERROR_DEFAULT})
if(HALVIO_WERROR)
    target_compile_options(halvio_base INTERFACE -Werror)
endif()
target_include_directories(halvio_base INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(halvio_base INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
target_compile_definitions(halvio_base INTERFACE QT_USE_QSTRINGBUILDER)
# lld where it is installed: a test binary links in about 2 CPU seconds against 10 with the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld HALVIO_HAS_LLD)
if(HALVIO_HAS_LLD)
    target_link_options(halvio_base INTERFACE -fuse-ld=lld)
endif()
# Release builds give each function a section of its own, so that the program's link can put the code
# its start runs side by side (halvio_start_order): a start then maps a few hundred KiB of the program's
# code instead of nearly all of it.
if(HALVIO_HAS_LLD)
    target_compile_options(halvio_base INTERFACE $<$<CONFIG:Release,RelWithDebInfo>:-ffunction-sections>)
endif()
if(HALVIO_SANITIZE)
    target_compile_options(halvio_base INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
    target_link_options(halvio_base INTERFACE -fsanitize=address,undefined)
endif()

# One precompiled header of the Qt and standard headers, reused by every target.
add_library(halvio_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(halvio_pch PUBLIC halvio_base)
target_precompile_headers(halvio_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/halvio_pch_autogen/mocs_compilation.cpp
                            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

function(halvio_use_pch target)
    target_precompile_headers(${target} REUSE_FROM halvio_pch)
    # The moc output of a target whose classes are all moc'ed through their own sources is an empty file:
    # with the header it costs 5 CPU seconds to load, without it nothing; where there is moc output, the
    # header saves it as much as it costs (8.9 against 9.2 s), so no target's moc output takes it.
    # moc's output is generated code: its warnings are not the project's to fix.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON COMPILE_OPTIONS -Wno-error)
endfunction()

# halvio_batch(<target>)
# With HALVIO_UNITY, compiles the target's sources in batches of HALVIO_UNITY_BATCH files (one unit per
# batch, files in name order), so the shared headers are read once per batch instead of once per file.
# Every file of a target may land in a batch with any other as files come and go, so no two files of one
# target define the same name at file scope, anonymous namespaces and statics included. A file that cannot
# be batched sets SKIP_UNITY_BUILD_INCLUSION on itself in its folder's CMakeLists.txt, with the reason.
function(halvio_batch target)
    if(HALVIO_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${HALVIO_UNITY_BATCH})
    endif()
endfunction()

# halvio_library(<target> [DEPS <targets...>])
# A static library made of every .cpp and .h in the calling folder.
function(halvio_library target)
    cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    add_library(${target} STATIC ${ARG_SOURCES})
    target_link_libraries(${target} PUBLIC halvio_base ${ARG_DEPS})
    halvio_use_pch(${target})
    halvio_batch(${target})
endfunction()

# halvio_test(<area> [DEPS <targets...>] [TIMEOUT <seconds>])
# One test binary per area, test_<area>, made of every .cpp in the calling folder; each test case runs
# as its own CTest test. TIMEOUT raises the limit of each test (120 s) for an area whose tests are long
# by nature (many child processes): the limit only catches hangs, and a busy machine must not hit it.
function(halvio_test area)
    cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    add_executable(test_${area} ${ARG_SOURCES})
    target_link_libraries(test_${area} PRIVATE halvio_testsupport ${ARG_DEPS})
    # Tests read the bundle that resources/ builds.
    if(TARGET halvio_resources)
        add_dependencies(test_${area} halvio_resources)
    endif()
    halvio_use_pch(test_${area})
    halvio_batch(test_${area})
    if(HALVIO_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A batch includes the test files, so GCC takes each file's own fixture (in an anonymous namespace)
        # for one from a header and warns about every test built on it.
        target_compile_options(test_${area} PRIVATE -Wno-subobject-linkage)
    endif()
    # Sanitized code runs several times slower; tests that start child processes need the room.
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    if(HALVIO_SANITIZE)
        math(EXPR timeout "${ARG_TIMEOUT} * 5")
    else()
        set(timeout ${ARG_TIMEOUT})
    endif()
    # The test's waits are told its limit, so that each ends with its own words before CTest ends the test.
    gtest_discover_tests(test_${area} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${area}." DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${timeout} ENVIRONMENT HALVIO_TEST_TIME_LIMIT=${timeout})
endfunction()

# halvio_benchmark(<name> [DEPS <targets...>])
function(halvio_benchmark name)
    cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    add_executable(bench_${name} ${ARG_SOURCES})
    target_link_libraries(bench_${name} PRIVATE halvio_benchsupport ${ARG_DEPS})
    halvio_use_pch(bench_${name})
endfunction()

# halvio_start_order(<target>)
# In release builds, links the functions a cold start of the program runs first and side by side, in the
# order of app/program/start-order.txt (made by tools/start-order.sh). A function the list names that no
# longer exists is skipped; one it lacks goes where it would go anyway, so a stale list costs only memory.
function(halvio_start_order target)
    if(HALVIO_HAS_LLD)
        set(order ${PROJECT_SOURCE_DIR}/app/program/start-order.txt)
        target_link_options(${target} PRIVATE
            $<$<CONFIG:Release,RelWithDebInfo>:LINKER:--symbol-ordering-file=${order},--no-warn-symbol-ordering>)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order})
    endif()
endfunction()
