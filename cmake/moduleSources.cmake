# Which sources make each module: the rule CMake and zelganBuild.m both
# follow (tests/build/test_zelganBuild_rule.m holds them together).
#
#   <name>.cpp with its help file <name>.m beside it is the module <name>;
#   <name>_*.cpp are its own further sources;
#   any other <x>.cpp is a shared source: it joins every module that includes
#   its header <x>.h, from the module's sources or from the headers and
#   shared sources they include in turn (by a path relative to the including
#   file, so "../display/monotonicClock.h" brings display/monotonicClock.cpp).
#
# A .cpp of a module folder that joins none of the folder's modules is an
# error, named: no source is compiled into a module unasked.
#
# Run as a script, `cmake -DROOT=<project> -P cmake/moduleSources.cmake`
# prints one line per module: its name and its sources, relative to ROOT.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

# zelgan_module_folders(<out> <root>)
# The module folders, listed once: in zelganBuild.m, the build MATLAB users
# run, which knows nothing of CMake.
function(zelgan_module_folders out root)
  file(STRINGS ${root}/zelganBuild.m folders_line REGEX "^ *folders = {.*};")
  string(REGEX MATCHALL "'[^']+'" folders "${folders_line}")
  string(REPLACE "'" "" folders "${folders}")
  if(NOT folders)
    message(FATAL_ERROR "no line `folders = {...};` in zelganBuild.m")
  endif()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# zelgan_module_sources(<out> <folder> <name>)
# The sources of the module <name> of <folder> (absolute paths): its own,
# then the shared sources its includes bring, each in the order of their paths.
function(zelgan_module_sources out folder name)
  file(GLOB candidates ${folder}/${name}_*.cpp)
  list(SORT candidates)
  set(own)
  foreach(file IN LISTS candidates)
    string(REGEX REPLACE "\\.cpp$" ".m" help ${file})
    if(NOT EXISTS ${help}) # else a module of its own
      list(APPEND own ${file})
    endif()
  endforeach()
  set(pending ${folder}/${name}.cpp ${own})
  set(seen ${pending})
  set(shared)
  while(pending)
    list(POP_FRONT pending file)
    get_filename_component(dir ${file} DIRECTORY)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
      get_filename_component(header ${included} ABSOLUTE BASE_DIR ${dir})
      if(header IN_LIST seen OR NOT EXISTS ${header})
        continue() # a header of the host or the system, or one read already
      endif()
      list(APPEND seen ${header})
      list(APPEND pending ${header})
      string(REGEX REPLACE "\\.[^./]*$" "" stem ${header})
      if(EXISTS ${stem}.cpp AND NOT EXISTS ${stem}.m AND NOT ${stem}.cpp IN_LIST seen)
        list(APPEND seen ${stem}.cpp)
        list(APPEND pending ${stem}.cpp)
        list(APPEND shared ${stem}.cpp)
      endif()
    endforeach()
  endwhile()
  list(SORT shared)
  set(${out} ${folder}/${name}.cpp ${own} ${shared} PARENT_SCOPE)
endfunction()

# zelgan_folder_sources(<modules out> <folder>)
# The modules of <folder>, each module's sources in ZELGAN_SOURCES_<name> of
# the caller; stops the configuration at a source that joins none of them.
function(zelgan_folder_sources out folder)
  file(GLOB files ${folder}/*.cpp)
  list(SORT files)
  set(modules)
  foreach(file IN LISTS files)
    get_filename_component(stem ${file} NAME_WE)
    if(EXISTS ${folder}/${stem}.m)
      list(APPEND modules ${stem})
    endif()
  endforeach()
  set(used)
  foreach(name IN LISTS modules)
    zelgan_module_sources(sources ${folder} ${name})
    list(APPEND used ${sources})
    set(ZELGAN_SOURCES_${name} ${sources} PARENT_SCOPE)
  endforeach()
  foreach(file IN LISTS files)
    if(NOT file IN_LIST used)
      get_filename_component(stem ${file} NAME_WE)
      get_filename_component(folder_name ${folder} NAME)
      message(FATAL_ERROR "${folder_name}/${stem}.cpp belongs to no module: name it after its "
              "module (<module>_*.cpp), or include its header ${stem}.h from the modules it serves")
    endif()
  endforeach()
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  get_filename_component(ROOT ${ROOT} ABSOLUTE)
  zelgan_module_folders(folders ${ROOT})
  foreach(folder IN LISTS folders)
    zelgan_folder_sources(modules ${ROOT}/${folder})
    foreach(name IN LISTS modules)
      string(REPLACE "${ROOT}/" "" sources "${ZELGAN_SOURCES_${name}}")
      string(REPLACE ";" " " sources "${sources}")
      message(NOTICE "${name} ${sources}")
    endforeach()
  endforeach()
endif()
