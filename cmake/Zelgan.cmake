# Build rules shared by every module folder.
#
# Each module is built up to four times from the same source:
#   <name>_own   for our own host, in build/own/<name>.so (C++ tests, benchmarks)
#   <name>_asan  the same with AddressSanitizer and UBSan, in build/asan/<name>.so
#   <name>_octave an Octave function over the Octave-native host (host/oct/), in
#                build/octave/<name>.oct, beside its help file: what Octave users load
#   <name>_octave-mex through Octave's mex interface, in build/octave-mex/<name>.mex,
#                beside its help file, as MATLAB-convention builds make it
# Only mexFunction is exported (from a .oct, only the function's installer).
#
# A configuration with ZELGAN_FUZZ (clang; the preset "fuzzing") builds
# instead, from the same sources, the libFuzzer program fuzz_<name> in
# build/fuzzing/fuzzers/<name> (fuzz/).
# A Windows configuration (cmake/windows.cmake) builds them once, for our own
# host:
#   <name>_windows   build/windows/<name>.mexw64 beside its help file (64-bit)
#   <name>_windows32 build/windows32/<name>.mexw32 (32-bit)
# and the 64-bit ARM Linux configuration (cmake/arm64.cmake) likewise:
#   <name>_arm64     build/arm64/<name>.so

include(${CMAKE_CURRENT_LIST_DIR}/moduleSources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/callForm.cmake)
zelgan_module_folders(ZELGAN_MODULE_FOLDERS ${PROJECT_SOURCE_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/zelganBuild.m)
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
set(ZELGAN_MODULE_SUFFIX .so)
if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(ZELGAN_VARIANTS windows)
    set(ZELGAN_MODULE_SUFFIX .mexw64)
  else()
    set(ZELGAN_VARIANTS windows32)
    set(ZELGAN_MODULE_SUFFIX .mexw32)
  endif()
elseif(CMAKE_CROSSCOMPILING)
  set(ZELGAN_VARIANTS ${ZELGAN_CROSS_VARIANT})
endif()
# The variants each module is built in; the fuzz variant has the host and
# codec only, the fuzzers being programs of their own (fuzz/).
set(ZELGAN_MODULE_VARIANTS ${ZELGAN_VARIANTS})
list(REMOVE_ITEM ZELGAN_MODULE_VARIANTS fuzz)
# The modules of a variant land in <ZELGAN_MODULE_ROOT>/<variant>/: build/ for
# this configuration's own, and for the Windows configurations the build/ of
# the configuration that made them.
set(ZELGAN_MODULE_ROOT ${CMAKE_BINARY_DIR} CACHE PATH "the folder of every variant's module folder")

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
# The Octave builds every Octave test runs against, by their folder in build/,
# which is also the tests' name prefix and label.
set(ZELGAN_OCTAVE_BUILDS octave octave-mex)
# Only the entry its host looks up is exported: mexFunction from a module,
# the function's installer G<name> from a .oct.  GNU's linker takes a version
# script; Apple's takes the symbols, named with C's leading underscore.
# (Windows DLLs export what is marked for export: host/own/mex.h.)
if(APPLE)
  set(ZELGAN_MEX_EXPORTS -Wl,-exported_symbol,_mexFunction)
  set(ZELGAN_OCT_EXPORTS -Wl,-exported_symbol,_G*)
elseif(NOT WIN32)
  set(ZELGAN_MEX_EXPORTS -Wl,--version-script=${PROJECT_SOURCE_DIR}/host/exports.map)
  set(ZELGAN_OCT_EXPORTS -Wl,--version-script=${PROJECT_SOURCE_DIR}/host/oct/exports.map)
endif()

# Applies the sanitizer flags of a variant to a target.  A fuzzer program
# (the module's code and the driver) also gets libFuzzer's coverage and main;
# the host and support libraries it links are sanitized only, so that coverage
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
# module is <name> unless MODULE names it (a second fuzzer of one module);
# the errors it may raise are those its help file, beside its first source,
# names.
function(zelgan_fuzzer name)
  cmake_parse_arguments(F "" "MODULE" "SOURCES;LIBS;INCLUDES;DEFINES" ${ARGN})
  if(NOT F_MODULE)
    set(F_MODULE ${name})
  endif()
  set(target fuzz_${name})
  list(GET F_SOURCES 0 source) # the module's own, in its folder
  get_filename_component(folder ${source} DIRECTORY)
  zelgan_usage_folder(usage_dir ${F_MODULE})
  add_executable(${target} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/fuzzDriver.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host/own
                             ${PROJECT_SOURCE_DIR}/host ${PROJECT_SOURCE_DIR}/fuzz ${folder}
                             ${usage_dir} ${F_INCLUDES})
  target_link_libraries(${target} PRIVATE zelganSupport_fuzz zelganOwnHost_fuzz Threads::Threads
                        ${F_LIBS})
  target_compile_definitions(${target} PRIVATE ZELGAN_FUZZ_MODULE="${F_MODULE}"
                             ZELGAN_FUZZ_HELP="${folder}/${F_MODULE}.m" ${F_DEFINES})
  zelgan_variant_flags(${target} fuzz)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
endfunction()

# The folder of the header moduleUsage.h made from the help file of the
# module <name> (cmake/callForm.cmake), which every build of the module includes.
function(zelgan_usage_folder out name)
  set(${out} ${CMAKE_BINARY_DIR}/callForms/${name} PARENT_SCOPE)
endfunction()

# zelgan_module(<name> SOURCES source.cpp ... [LIBS lib ...])
# The module <name> of the calling folder, its help file <name>.m there,
# made of SOURCES (as zelgan_module_sources finds them) with the host's
# argument checks and thread helper.
function(zelgan_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  zelgan_usage_folder(usage_dir ${name})
  zelgan_usage_header(${CMAKE_CURRENT_SOURCE_DIR}/${name}.m ${usage_dir})
  set(sources ${M_SOURCES}
      ${PROJECT_SOURCE_DIR}/host/zelganArgs.cpp ${PROJECT_SOURCE_DIR}/host/zelganThreads.cpp)
  # the module list, from which the fuzz configuration makes its fuzzers
  set(paths)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE)
    list(APPEND paths ${path})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZELGAN_MODULE_NAMES ${name})
  set_property(GLOBAL PROPERTY ZELGAN_MODULE_SOURCES_${name} ${paths})
  set_property(GLOBAL PROPERTY ZELGAN_MODULE_LIBS_${name} ${M_LIBS})

  foreach(variant IN LISTS ZELGAN_MODULE_VARIANTS)
    set(target ${name}_${variant})
    add_library(${target} MODULE ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host/own
                               ${PROJECT_SOURCE_DIR}/host ${CMAKE_CURRENT_SOURCE_DIR} ${usage_dir})
    target_link_libraries(${target} PRIVATE zelganOwnHost_${variant} Threads::Threads ${M_LIBS})
    target_link_options(${target} PRIVATE ${ZELGAN_MEX_EXPORTS})
    zelgan_variant_flags(${target} ${variant})
    set(out ${ZELGAN_MODULE_ROOT}/${variant})
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
                          SUFFIX ${ZELGAN_MODULE_SUFFIX} LIBRARY_OUTPUT_DIRECTORY ${out})
    set_property(GLOBAL APPEND PROPERTY ZELGAN_MODULES_${variant} ${target})
    if(WIN32)
      configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${name}.m ${out}/${name}.m COPYONLY)
    endif()
  endforeach()

  if(ZELGAN_OCTAVE)
    zelgan_octave_builds(${name} SOURCES ${sources} LIBS ${M_LIBS})
  endif()
endfunction()

# zelgan_octave_builds(<name> SOURCES source.cpp ... [LIBS lib ...] [SUBDIR dir])
# The module <name> of the calling folder (its help file <name>.m beside its
# source) in both Octave builds, each with its help file beside it, in
# build/octave/[dir/] and build/octave-mex/[dir/]:
#   <name>_octave      the Octave function <name>.oct, its sources over the
#                      Octave-native host, with host/oct/octEntry.cpp defining
#                      the function and the help file's text as its documentation
#   <name>_octave-mex  <name>.mex, through Octave's mex interface
function(zelgan_octave_builds name)
  cmake_parse_arguments(O "" "SUBDIR" "SOURCES;LIBS" ${ARGN})
  set(help_file ${CMAKE_CURRENT_SOURCE_DIR}/${name}.m)
  zelgan_usage_folder(usage_dir ${name})

  set(target ${name}_octave)
  set_property(GLOBAL APPEND PROPERTY ZELGAN_OCTAVE_FUNCTIONS ${target})
  set(out ${CMAKE_BINARY_DIR}/octave/${O_SUBDIR})
  set(help_dir ${CMAKE_CURRENT_BINARY_DIR}/help/${name})
  add_custom_command(OUTPUT ${help_dir}/moduleHelp.h
                     COMMAND ${CMAKE_COMMAND} -DHELP_FILE=${help_file}
                             -DOUTPUT=${help_dir}/moduleHelp.h
                             -P ${PROJECT_SOURCE_DIR}/host/oct/moduleHelp.cmake
                     DEPENDS ${help_file} ${PROJECT_SOURCE_DIR}/host/oct/moduleHelp.cmake)
  add_library(${target} MODULE ${O_SOURCES} ${PROJECT_SOURCE_DIR}/host/oct/octEntry.cpp
              ${help_dir}/moduleHelp.h)
  # host/oct before Octave's headers: the modules' mex.h is the Octave-native host's
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host/oct
                             ${PROJECT_SOURCE_DIR}/host ${CMAKE_CURRENT_SOURCE_DIR} ${help_dir}
                             ${usage_dir} ${ZELGAN_OCTAVE_INCLUDES})
  target_compile_definitions(${target} PRIVATE ZELGAN_MODULE_NAME=${name})
  target_link_libraries(${target} PRIVATE zelganOctHost ${O_LIBS})
  target_link_options(${target} PRIVATE ${ZELGAN_OCT_EXPORTS})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${name} SUFFIX ".oct"
                        LIBRARY_OUTPUT_DIRECTORY ${out})
  configure_file(${help_file} ${out}/${name}.m COPYONLY)

  set(target ${name}_octave-mex)
  set(out ${CMAKE_BINARY_DIR}/octave-mex/${O_SUBDIR})
  add_library(${target} MODULE ${O_SOURCES})
  target_include_directories(${target} PRIVATE ${ZELGAN_OCTAVE_INCLUDES}
                             ${PROJECT_SOURCE_DIR}/host ${CMAKE_CURRENT_SOURCE_DIR} ${usage_dir})
  target_link_directories(${target} PRIVATE ${ZELGAN_OCTAVE_LIBDIR})
  target_link_libraries(${target} PRIVATE octinterp octave Threads::Threads ${O_LIBS})
  target_link_options(${target} PRIVATE ${ZELGAN_MEX_EXPORTS})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${name} SUFFIX ".mex"
                        LIBRARY_OUTPUT_DIRECTORY ${out})
  configure_file(${help_file} ${out}/${name}.m COPYONLY)
endfunction()

# zelgan_folder_modules([LIBS lib ...] [LIBS_<module> lib ...] ...)
# Every module of the calling folder, each made of the sources the rule of
# cmake/moduleSources.cmake gives it (zelganBuild.m follows the same rule).
# LIBS are linked into every module of the folder, LIBS_<module> into that
# module alone.
function(zelgan_folder_modules)
  # the folder is read again when a source or a help file comes or goes (a
  # new include of a shared header counts from the next configuration)
  file(GLOB watched CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.m)
  zelgan_folder_sources(modules ${CMAKE_CURRENT_SOURCE_DIR})
  set(module_libs)
  foreach(name IN LISTS modules)
    list(APPEND module_libs LIBS_${name})
  endforeach()
  cmake_parse_arguments(F "" "" "LIBS;${module_libs}" ${ARGN})
  if(F_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zelgan_folder_modules takes LIBS, and LIBS_<module> for a module of "
            "this folder, not: ${F_UNPARSED_ARGUMENTS}")
  endif()
  foreach(name IN LISTS modules)
    zelgan_module(${name} SOURCES ${ZELGAN_SOURCES_${name}} LIBS ${F_LIBS} ${F_LIBS_${name}})
  endforeach()
endfunction()

# zelgan_cpp_tests(<folder>)
# One GoogleTest program per variant from tests/<folder>/*.cpp, with the
# sources and libraries the table in tests/CMakeLists.txt gives the folder
# (ZELGAN_TEST_SOURCES_<folder>, ZELGAN_TEST_LIBS_<folder>); each test loads
# the modules of its variant from build/<variant>/.  A folder of
# ZELGAN_DISPLAY_TESTS runs every test (and the listing of tests) under an X
# server of its own: `withDisplay.sh program args...`.
function(zelgan_cpp_tests folder)
  file(GLOB test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  foreach(variant IN LISTS ZELGAN_VARIANTS)
    set(target ${folder}_tests_${variant})
    add_executable(${target} ${test_sources} ${ZELGAN_TEST_SOURCES_${folder}})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/harness
                               ${PROJECT_SOURCE_DIR}/host/own ${PROJECT_SOURCE_DIR}/host
                               ${PROJECT_SOURCE_DIR}/${folder})
    # and whatever watches the tests' calls: the fuzzers' seed recorder (fuzz/)
    get_property(watchers GLOBAL PROPERTY ZELGAN_CALL_WATCHERS_${variant})
    target_link_libraries(${target} PRIVATE zelganHarness_${variant} GTest::gtest_main
                          ${ZELGAN_TEST_LIBS_${folder}} ${watchers})
    zelgan_variant_flags(${target} ${variant})
    get_property(modules GLOBAL PROPERTY ZELGAN_MODULES_${variant})
    add_dependencies(${target} ${modules})
    set(labels)
    if(folder IN_LIST ZELGAN_DISPLAY_TESTS)
      set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${ZELGAN_WITH_DISPLAY})
      set(labels display)
    endif()
    if(WIN32)
      zelgan_wine_test(${variant}.${folder} ${target})
      continue()
    endif()
    # one label, since gtest_discover_tests cannot pass a list; ctest -L takes
    # a regular expression, so -L cpp, -L asan and -L display all find it
    string(JOIN "-" label cpp ${variant} ${labels})
    gtest_discover_tests(${target} TEST_PREFIX "${variant}." DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${label})
  endforeach()
endfunction()

# zelgan_octave_tests(<folder>)
# Every tests/<folder>/test_*.m becomes one CTest test per Octave build, run
# by octave-cli against build/<build>/ and named <build>.<folder>.<script>:
# octave.* against the Octave functions, octave-mex.* against the mex build.
# A script of ZELGAN_DISPLAY_TESTS (by itself or by its folder) runs under an
# X server of its own, one of ZELGAN_TWO_MONITOR_TESTS under Xorg with two
# monitors, or is skipped where that server cannot run.
function(zelgan_octave_tests folder)
  if(NOT ZELGAN_OCTAVE)
    return()
  endif()
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/test_*.m)
  foreach(script IN LISTS scripts)
    get_filename_component(test_name ${script} NAME_WE)
    set(wrapper)
    set(labels)
    set(properties TIMEOUT 600)
    if("${folder}/${test_name}" IN_LIST ZELGAN_TWO_MONITOR_TESTS)
      set(wrapper ${ZELGAN_WITH_DISPLAY} --dummy)
      set(labels display)
      set(properties TIMEOUT 120 SKIP_RETURN_CODE 77)
    elseif(folder IN_LIST ZELGAN_DISPLAY_TESTS OR "${folder}/${test_name}" IN_LIST ZELGAN_DISPLAY_TESTS)
      set(wrapper ${ZELGAN_WITH_DISPLAY})
      set(labels display)
    endif()
    foreach(build IN LISTS ZELGAN_OCTAVE_BUILDS)
      add_test(NAME ${build}.${folder}.${test_name}
               COMMAND ${wrapper} ${PROJECT_SOURCE_DIR}/tests/octave/runOctaveTest.sh
                       ${OCTAVE_CLI} ${CMAKE_BINARY_DIR}/${build} ${script})
      set_tests_properties(${build}.${folder}.${test_name} PROPERTIES
                           LABELS "${build};${labels}" ${properties})
    endforeach()
  endforeach()
endfunction()

# zelgan_wine_test(<name> <target>)
# The test <name>: the Windows program <target>, all its tests in one run
# under Wine (a start of Wine costs far more than most tests), in the prefix
# made once before the Windows tests (tests/CMakeLists.txt).
function(zelgan_wine_test name target)
  add_test(NAME ${name} COMMAND ${target})
  set_tests_properties(${name} PROPERTIES LABELS cpp-windows FIXTURES_REQUIRED zelganWine
                       ENVIRONMENT "${ZELGAN_WINE_ENVIRONMENT}" TIMEOUT 600)
endfunction()

# zelgan_glfw_import_library()
# For a Windows build: the imported target glfw, GLFW 3's DLL (glfw3.dll)
# through an import library made from the functions its header declares, and
# that header; the renderer and the monitor query link it, as on Windows they
# link GLFW's own DLL.
function(zelgan_glfw_import_library)
  find_file(ZELGAN_GLFW_HEADER GLFW/glfw3.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(dir ${CMAKE_BINARY_DIR}/glfw)
  configure_file(${ZELGAN_GLFW_HEADER} ${dir}/include/GLFW/glfw3.h COPYONLY)
  # the header for every module of the folder, as where GLFW is installed
  # system-wide: the clock shares the folder's header but not the library
  include_directories(${dir}/include)
  file(STRINGS ${ZELGAN_GLFW_HEADER} declarations REGEX "^GLFWAPI ")
  set(def "LIBRARY glfw3.dll\nEXPORTS\n")
  foreach(declaration IN LISTS declarations)
    if(declaration MATCHES "(glfw[A-Za-z0-9]+)\\(")
      string(APPEND def "${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  file(WRITE ${dir}/glfw3.def "${def}")
  set(implib ${dir}/libglfw3dll.a)
  execute_process(COMMAND ${CMAKE_DLLTOOL} -d ${dir}/glfw3.def -l ${implib}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot make the import library of GLFW for Windows")
  endif()
  add_library(glfw SHARED IMPORTED GLOBAL)
  set_target_properties(glfw PROPERTIES IMPORTED_IMPLIB ${implib}
                        INTERFACE_INCLUDE_DIRECTORIES ${dir}/include
                        INTERFACE_COMPILE_DEFINITIONS GLFW_DLL)
endfunction()
