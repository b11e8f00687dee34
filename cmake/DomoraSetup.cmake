# Build settings shared by every target of the project.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()
# Line tables are enough for crash backtraces and keep objects and links small.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")

# ccache that also hits from a fresh clone in another folder: paths are made
# relative to the source tree and the working directory is not hashed.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_MAXSIZE=5G
      ${CCACHE_PROGRAM})
endif()

find_program(LLD_PROGRAM ld.lld)

# One target carries the language level, warnings and Qt defines; every target links it.
add_library(domora_options INTERFACE)
target_compile_features(domora_options INTERFACE cxx_std_17)
target_compile_options(domora_options INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(domora_options INTERFACE
  QT_DEPRECATED_WARNINGS QT_NO_FOREACH)
if(LLD_PROGRAM)
  target_link_options(domora_options INTERFACE -fuse-ld=lld)
endif()
# The test code (every target made under tests/) is compiled unoptimised:
# that cuts its compile time by a quarter, and the code under test keeps the
# build type's optimisation. The test executables reuse domora_testsupport's
# precompiled header, so both must have the same level.
target_compile_options(domora_options INTERFACE
  $<$<PATH:IS_PREFIX,${CMAKE_SOURCE_DIR}/tests,$<TARGET_PROPERTY:SOURCE_DIR>>:-O0>)

set(DOMORA_PCH_CORE <QtCore/QtCore> <QtNetwork/QtNetwork> <QtSql/QtSql>)
set(DOMORA_PCH_GUI ${DOMORA_PCH_CORE} <QtGui/QtGui> <QtWidgets/QtWidgets>)

# Unity builds: a library compiles its sources in batches of this many, one
# compiler run per batch, which halves the libraries' compile time (see
# docs/build.md). Names at file scope (anonymous namespaces, statics) must
# therefore differ between the sources of one library. 0 turns unity builds
# off; "all" puts each library into one batch, which shows every such clash
# at once.
set(DOMORA_UNITY_BATCH 8 CACHE STRING "Sources per unity batch of a library (0: off, all: one batch)")

# domora_add_library(name [GUI] SOURCES ... ): one static library per folder.
function(domora_add_library name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC domora_options)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(DOMORA_UNITY_BATCH STREQUAL "all")
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  elseif(DOMORA_UNITY_BATCH GREATER 0)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DOMORA_UNITY_BATCH})
  endif()
  if(DOMORA_UNITY_BATCH)
    # Each source is an included file in a batch, for which GCC warns about a
    # class with members of a file-local type as it would in a header.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(ARG_GUI)
    domora_shared_pch(domora_pch_gui "${DOMORA_PCH_GUI}" "Qt5::Widgets;Qt5::Concurrent")
    target_precompile_headers(${name} REUSE_FROM domora_pch_gui)
  else()
    domora_shared_pch(domora_pch_core "${DOMORA_PCH_CORE}" Qt5::Gui)
    target_precompile_headers(${name} REUSE_FROM domora_pch_core)
  endif()
endfunction()

# One precompiled header for all libraries of a kind, made by a target of its
# own that compiles nothing else: each of the two dozen libraries made the
# same header anew, 10 to 15 s of CPU apiece, a tenth of a clean build. GCC
# takes a precompiled header only where every define it was made with is
# defined alike, and lets a library define more where the header never reads
# it: the header's target defines the Qt modules' markers (QT_SQL_LIB and the
# like) that every library of its kind has, and takes the include folders of
# the rest (-Winvalid-pch tells where a library could not use it).
function(domora_shared_pch target headers qt)
  if(TARGET ${target})
    return()
  endif()
  add_library(${target} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch-anchor.cpp)
  target_link_libraries(${target} PUBLIC domora_options ${qt} Qt5::Network)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Qt5::Sql,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# domora_add_test(name SOURCES ... LIBS ... [DESKTOP]): a Qt Test executable registered
# with CTest, run headless with a UTF-8 locale. The label is the folder under tests/.
# DESKTOP runs it on a private X server with a plain window manager instead
# (tools/run-under-xvfb.sh), for tests that look at what reaches the screen;
# such tests also carry the label "desktop".
function(domora_add_test name)
  cmake_parse_arguments(ARG "DESKTOP" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  # Qt's test module hands every test the build folder as a define (for
  # QFINDTESTDATA, which our tests do not use). It made each test object
  # differ between two clones, so that a fresh clone never reused the
  # compiler cache for tests.
  get_target_property(test_defines Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
  if(test_defines)
    list(FILTER test_defines EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
    set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${test_defines}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} domora_testsupport domora_resources
    Qt5::Test Qt5::Widgets Qt5::Network Qt5::Sql domora_options)
  target_precompile_headers(${name} REUSE_FROM domora_testsupport)
  # Three hundred test programs, each linking every library with its debug
  # information, filled 8 GB of a 14 GB build folder; a failing test is read
  # from its output, so its program carries no debug information.
  target_link_options(${name} PRIVATE -Wl,--strip-debug)
  # AUTOMOC's file for a test is empty (each test includes its own .moc);
  # loading the precompiled header into it cost more than the test's own
  # compile did.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  # A time-out catches a hang, not a slow run: CI may run the suite on two
  # cores beside other work, which stretches a test several times over.
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  # Qt Test ends a test function after five minutes of its own; a slow
  # function on a busy machine is left to the test's time-out instead.
  math(EXPR function_timeout_ms "${ARG_TIMEOUT} * 1000")
  get_filename_component(label ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(ARG_DESKTOP)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tools/run-under-xvfb.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
      TIMEOUT ${ARG_TIMEOUT}
      LABELS "${label};desktop"
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false;QTEST_FUNCTION_TIMEOUT=${function_timeout_ms}")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    LABELS ${label}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false;QTEST_FUNCTION_TIMEOUT=${function_timeout_ms}")
endfunction()
