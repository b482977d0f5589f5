# A module's usage, the call form its errors quote, made from its help file:
# the help states the call forms once, and the module's kUsage is read from
# it (zelganBuild.m reads it by the same rule; tests/build/test_zelganBuild_rule.m
# holds the two together).
#
# The call forms are the first block of the help after its title line: each
# form begins on a line holding "<name>(" and may go on over further lines
# (a trailing "..." is dropped); its inputs end at the first ")", and what
# follows on the line (a description) is no part of it.  A form may repeat
# the one before as "[...] =" and "(..., input, more)", up to that input.
# When every form keeps the inputs of the one before and adds some, kUsage
# is the first form with each form's further inputs in nested brackets:
#   y = f(a)  /  y = f(a, b)  /  y = f(a, b, c)   gives   y = f(a [, b [, c]])
# Call forms chosen by a first input (commands) give no single usage: the
# header then holds none, and the module writes each command's own.
#
# Run as a script, `cmake -DHELP_FILE=<name>.m -P cmake/callForm.cmake`
# prints the usage (nothing where there is none).

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

# zelgan_call_form(<out> <help file>)
function(zelgan_call_form out help_file)
  get_filename_component(name ${help_file} NAME_WE)
  file(READ ${help_file} text)
  string(REPLACE "\r" "" text "${text}")
  string(REGEX MATCH "^%[^\n]*\n%[ \t]*\n(%[ \t]*[^ \t\n][^\n]*\n)+" block "${text}")
  string(REGEX REPLACE "^%[^\n]*\n%[ \t]*\n" "" block "${block}")
  string(REGEX REPLACE "(^|\n)%" "\\1" block "${block}")
  string(REGEX REPLACE "\\.\\.\\.[ \t]*\n" "\n" block "${block}")
  # brackets would keep CMake from splitting a list of forms: < and > stand for them
  string(REPLACE "[" "<" block "${block}")
  string(REPLACE "]" ">" block "${block}")
  string(REGEX MATCHALL "(<[^>]*>[ \t\n]*=[ \t\n]*|[A-Za-z0-9_]+[ \t\n]*=[ \t\n]*)?${name}\\([^)]*\\)"
         forms "${block}")
  set(usage)
  set(previous_inputs)
  set(closing)
  foreach(form IN LISTS forms)
    string(REGEX REPLACE "[ \t\n]+" " " form "${form}")
    string(REGEX MATCH "^(.*)${name}\\((.*)\\)$" parts "${form}")
    set(outputs "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^ | $" "" inputs "${CMAKE_MATCH_2}")
    string(REGEX REPLACE " *, *" ";" inputs "${inputs}")
    set(first_input)
    if(inputs)
      list(GET inputs 0 first_input)
    endif()
    if(first_input STREQUAL "...")
      # "(..., input, more)": the inputs before, up to that one
      list(REMOVE_AT inputs 0)
      list(GET inputs 0 joint)
      list(FIND previous_inputs "${joint}" at)
      if(at LESS 0)
        set(${out} "" PARENT_SCOPE)
        return()
      endif()
      list(SUBLIST previous_inputs 0 ${at} kept)
      set(inputs ${kept} ${inputs})
    endif()
    if(NOT usage)
      string(REPLACE ";" ", " listed "${inputs}")
      set(usage "${outputs}${name}(${listed}")
    else()
      list(LENGTH previous_inputs before)
      list(LENGTH inputs now)
      if(before GREATER 0)
        list(SUBLIST inputs 0 ${before} head)
      else()
        set(head)
      endif()
      if(NOT head STREQUAL previous_inputs)
        set(${out} "" PARENT_SCOPE) # not one call with more inputs: commands
        return()
      endif()
      if(now GREATER before)
        list(SUBLIST inputs ${before} -1 added)
        string(REPLACE ";" ", " listed "${added}")
        if(before GREATER 0)
          string(APPEND usage " [, ${listed}")
        else()
          string(APPEND usage " [${listed}")
        endif()
        string(APPEND closing "]")
      endif()
    endif()
    set(previous_inputs ${inputs})
  endforeach()
  if(usage)
    string(APPEND usage "${closing})")
  endif()
  string(REPLACE "<" "[" usage "${usage}")
  string(REPLACE ">" "]" usage "${usage}")
  set(${out} "${usage}" PARENT_SCOPE)
endfunction()

# zelgan_usage_header(<help file> <folder>)
# Writes <folder>/moduleUsage.h, the module's kUsage (or the note that it has
# none), touched only when it changes; the configuration runs again when the
# help file does.
function(zelgan_usage_header help_file folder)
  zelgan_call_form(usage ${help_file})
  get_filename_component(help_name ${help_file} NAME)
  if(usage)
    string(CONCAT text "/* Made from ${help_name}: the call form its errors quote. */\n"
           "static const char *const kUsage = \"${usage}\";\n")
  else()
    set(text "/* ${help_name} gives no single call form: each command quotes its own. */\n")
  endif()
  file(CONFIGURE OUTPUT ${folder}/moduleUsage.h CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${help_file})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zelgan_call_form(usage ${HELP_FILE})
  message(NOTICE "${usage}")
endif()
