# Build rules shared by every module folder.
#
# Each module is built up to three times from the same source:
#   <name>_own   for our own host, in build/own/<name>.so (C++ tests, benchmarks)
#   <name>_asan  the same with AddressSanitizer and UBSan, in build/asan/<name>.so
#   <name>_octave for GNU Octave, in build/octave/<name>.mex, beside its help file
# Only mexFunction is exported.
#
# A configuration with ZELGAN_FUZZ (clang) builds instead, from the same
# source, the libFuzzer program fuzz_<name> in build/fuzzers/<name> (fuzz/).

set(ZELGAN_MODULE_FOLDERS view triangles motion display text util)
# Every module may split its loops across threads (host/zelganThreads.cpp).
find_package(Threads REQUIRED)
set(ZELGAN_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

set(ZELGAN_VARIANTS own)
if(ZELGAN_SANITIZE)
  list(APPEND ZELGAN_VARIANTS asan)
endif()
if(ZELGAN_FUZZ)
  set(ZELGAN_VARIANTS fuzz)
endif()

if(ZELGAN_OCTAVE)
  find_program(MKOCTFILE mkoctfile REQUIRED)
  execute_process(COMMAND ${MKOCTFILE} -p INCFLAGS OUTPUT_VARIABLE octave_incflags
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${MKOCTFILE} -p OCTLIBDIR OUTPUT_VARIABLE ZELGAN_OCTAVE_LIBDIR
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "-I" "" octave_incflags "${octave_incflags}")
  separate_arguments(ZELGAN_OCTAVE_INCLUDES UNIX_COMMAND "${octave_incflags}")
  find_program(OCTAVE_CLI octave-cli REQUIRED)
endif()

# Applies the sanitizer flags of a variant to a target.  A fuzzer program
# (the module's code and the driver) also gets libFuzzer's coverage and main;
# the host and codec libraries it links are sanitized only, so that coverage
# guides the fuzzer through the module alone.
function(zelgan_variant_flags target variant)
  if(variant STREQUAL "asan" OR variant STREQUAL "fuzz")
    target_compile_options(${target} PRIVATE ${ZELGAN_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${ZELGAN_SANITIZER_FLAGS})
  endif()
  get_target_property(kind ${target} TYPE)
  if(variant STREQUAL "fuzz" AND kind STREQUAL "EXECUTABLE")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()

# zelgan_fuzzer(<name> SOURCES module.cpp ... [LIBS lib ...] [MODULE module]
#               [INCLUDES dir ...] [DEFINES definition ...])
# The libFuzzer program build/fuzzers/<name>: the module's sources with the
# fuzz driver (fuzz/fuzzDriver.cpp), calling it through the own host.  The
# module is <name> unless MODULE names it (a second fuzzer of one module).
function(zelgan_fuzzer name)
  cmake_parse_arguments(F "" "MODULE" "SOURCES;LIBS;INCLUDES;DEFINES" ${ARGN})
  if(NOT F_MODULE)
    set(F_MODULE ${name})
  endif()
  set(target fuzz_${name})
  add_executable(${target} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/fuzzDriver.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host/own
                             ${PROJECT_SOURCE_DIR}/host ${CMAKE_CURRENT_SOURCE_DIR} ${F_INCLUDES})
  target_link_libraries(${target} PRIVATE zelganFuzzCodec_fuzz zelganOwnHost_fuzz Threads::Threads
                        ${F_LIBS})
  target_compile_definitions(${target} PRIVATE ZELGAN_FUZZ_MODULE="${F_MODULE}" ${F_DEFINES})
  zelgan_variant_flags(${target} fuzz)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
endfunction()

# zelgan_module(<name> [SOURCES extra.cpp ...] [LIBS lib ...])
# The module's source is <name>.cpp and its help file <name>.m, both in the
# calling folder; SOURCES lists further shared sources compiled into it, as
# are the host's argument checks and thread helper.
function(zelgan_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  set(sources ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp ${M_SOURCES}
      ${PROJECT_SOURCE_DIR}/host/zelganArgs.cpp ${PROJECT_SOURCE_DIR}/host/zelganThreads.cpp)
  set(exports -Wl,--version-script=${PROJECT_SOURCE_DIR}/host/exports.map)
  set_property(GLOBAL APPEND PROPERTY ZELGAN_MODULE_NAMES ${name})

  if(ZELGAN_FUZZ)
    zelgan_fuzzer(${name} SOURCES ${sources} LIBS ${M_LIBS})
    return()
  endif()

  foreach(variant IN LISTS ZELGAN_VARIANTS)
    set(target ${name}_${variant})
    add_library(${target} MODULE ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host/own
                               ${PROJECT_SOURCE_DIR}/host ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE zelganOwnHost_${variant} Threads::Threads ${M_LIBS})
    target_link_options(${target} PRIVATE ${exports})
    zelgan_variant_flags(${target} ${variant})
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${name} SUFFIX ".so"
                          LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${variant})
    set_property(GLOBAL APPEND PROPERTY ZELGAN_MODULES_${variant} ${target})
  endforeach()

  if(ZELGAN_OCTAVE)
    set(target ${name}_octave)
    add_library(${target} MODULE ${sources})
    target_include_directories(${target} PRIVATE ${ZELGAN_OCTAVE_INCLUDES}
                               ${PROJECT_SOURCE_DIR}/host ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_directories(${target} PRIVATE ${ZELGAN_OCTAVE_LIBDIR})
    target_link_libraries(${target} PRIVATE octinterp octave Threads::Threads ${M_LIBS})
    target_link_options(${target} PRIVATE ${exports})
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${name} SUFFIX ".mex"
                          LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/octave)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${name}.m ${CMAKE_BINARY_DIR}/octave/${name}.m
                   COPYONLY)
    set_property(GLOBAL APPEND PROPERTY ZELGAN_MODULES_octave ${target})
  endif()
endfunction()

# zelgan_folder_modules([LIBS lib ...])
# Every <name>.cpp of the calling folder that has a help file <name>.m beside
# it is a module; the folder's other .cpp files are shared sources compiled
# into each of its modules.  zelganBuild.m finds modules the same way.
function(zelgan_folder_modules)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(modules)
  set(shared)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.m)
      list(APPEND modules ${stem})
    else()
      list(APPEND shared ${source})
    endif()
  endforeach()
  foreach(name IN LISTS modules)
    zelgan_module(${name} SOURCES ${shared} LIBS ${F_LIBS})
  endforeach()
endfunction()

# zelgan_cpp_tests(<folder> [SOURCES extra.cpp ...] [LIBS lib ...] [LABELS label ...]
#                  [WRAPPER script])
# One GoogleTest program per variant from tests/<folder>/*.cpp;
# each test loads the modules of its variant from build/<variant>/.  A WRAPPER
# runs every test (and the listing of tests) as `script program args...`.
function(zelgan_cpp_tests folder)
  cmake_parse_arguments(T "" "WRAPPER" "SOURCES;LIBS;LABELS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  foreach(variant IN LISTS ZELGAN_VARIANTS)
    set(target ${folder}_tests_${variant})
    add_executable(${target} ${test_sources} ${T_SOURCES})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/harness
                               ${PROJECT_SOURCE_DIR}/host/own ${PROJECT_SOURCE_DIR}/host
                               ${PROJECT_SOURCE_DIR}/${folder})
    target_link_libraries(${target} PRIVATE zelganHarness_${variant} GTest::gtest_main ${T_LIBS})
    zelgan_variant_flags(${target} ${variant})
    get_property(modules GLOBAL PROPERTY ZELGAN_MODULES_${variant})
    add_dependencies(${target} ${modules})
    if(T_WRAPPER)
      set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${T_WRAPPER})
    endif()
    # one label, since gtest_discover_tests cannot pass a list; ctest -L takes
    # a regular expression, so -L cpp, -L asan and -L display all find it
    string(JOIN "-" label cpp ${variant} ${T_LABELS})
    gtest_discover_tests(${target} TEST_PREFIX "${variant}." DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${label})
  endforeach()
endfunction()

# zelgan_octave_tests(<folder> [WRAPPER script] [LABELS label ...])
# Every tests/<folder>/test_*.m becomes one CTest test run by octave-cli
# against build/octave/.
function(zelgan_octave_tests folder)
  if(NOT ZELGAN_OCTAVE)
    return()
  endif()
  cmake_parse_arguments(T "" "WRAPPER" "LABELS" ${ARGN})
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/test_*.m)
  foreach(script IN LISTS scripts)
    get_filename_component(test_name ${script} NAME_WE)
    add_test(NAME octave.${folder}.${test_name}
             COMMAND ${T_WRAPPER} ${PROJECT_SOURCE_DIR}/tests/octave/runOctaveTest.sh
                     ${OCTAVE_CLI} ${CMAKE_BINARY_DIR}/octave ${script})
    set_tests_properties(octave.${folder}.${test_name} PROPERTIES LABELS "octave;${T_LABELS}"
                         TIMEOUT 600)
  endforeach()
endfunction()
