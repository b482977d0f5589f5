# A module's usage, the call form its errors quote, made from its help file
# into the header moduleUsage.h: the help states the call forms once, and
# the module's kUsage is read from it (zelganBuild.m reads it by the same
# rule; tests/build/test_zelganBuild_rule.m holds the two together).
#
# The call forms are the first block of the help after its title line: each
# form begins on a line holding "<name>(" and may go on over further lines
# (a trailing "..." is dropped); its inputs end at the first ")", and what
# follows on the line (a description) is no part of it.  A form may repeat
# the one before as "[...] =" and "(..., input, more)", up to that input.
# When every form keeps the inputs of the one before and adds some, kUsage
# is the first form with each form's further inputs in nested brackets:
#   y = f(a)  /  y = f(a, b)  /  y = f(a, b, c)   gives   y = f(a [, b [, c]])
# Call forms chosen by a first input, the command's number 0, 1, ... in the
# order the help lists them, give no single usage: the header then holds
# kCallForms, the form of command k at k.
#
# Run as a script, `cmake -DHELP_FILE=<name>.m -P cmake/callForm.cmake`
# prints the header it makes, moduleUsage.h.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

# zelgan_call_forms(<out> <help file>)
# The help's call forms, each on one line, spaces as in "y = f(a, b)"; < and
# > stand for brackets, which would keep CMake from splitting the list.
function(zelgan_call_forms out help_file)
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
         found "${block}")
  set(forms)
  foreach(form IN LISTS found)
    string(REGEX REPLACE "[ \t\n]+" " " form "${form}")
    string(REGEX REPLACE "([(<]) | ([)>])" "\\1\\2" form "${form}")
    list(APPEND forms "${form}")
  endforeach()
  set(${out} "${forms}" PARENT_SCOPE)
endfunction()

# zelgan_call_form(<out> <help file>)
# The usage: the forms merged, or "" for forms that are commands.
function(zelgan_call_form out help_file)
  get_filename_component(name ${help_file} NAME_WE)
  zelgan_call_forms(forms ${help_file})
  set(usage)
  set(previous_inputs)
  set(closing)
  foreach(form IN LISTS forms)
    string(REGEX MATCH "^(.*)${name}\\((.*)\\)$" parts "${form}")
    set(outputs "${CMAKE_MATCH_1}")
    string(REGEX REPLACE " *, *" ";" inputs "${CMAKE_MATCH_2}")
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

# zelgan_usage_text(<out> <help file>)
# The text of the module's moduleUsage.h: its kUsage, or for a module of
# commands kCallForms, each command's form by its number.
function(zelgan_usage_text out help_file)
  zelgan_call_form(usage ${help_file})
  get_filename_component(help_name ${help_file} NAME)
  get_filename_component(name ${help_file} NAME_WE)
  if(usage)
    string(CONCAT text "/* Made from ${help_name}: the call form its errors quote. */\n"
           "static const char *const kUsage = \"${usage}\";\n")
  else()
    zelgan_call_forms(forms ${help_file})
    set(command 0)
    foreach(form IN LISTS forms)
      if(NOT form MATCHES "${name}\\(${command}[,)]")
        message(FATAL_ERROR "${help_file}: call form ${command} is not command ${command} but ${form}")
      endif()
      math(EXPR command "${command} + 1")
    endforeach()
    string(CONCAT text "/* Made from ${help_name}: the call form of each command, which its errors quote. */\n"
           "static const char *const kCallForms[] = {\n")
    foreach(form IN LISTS forms)
      string(REPLACE "<" "[" form "${form}")
      string(REPLACE ">" "]" form "${form}")
      string(APPEND text "    \"${form}\",\n")
    endforeach()
    string(APPEND text "};\n")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# zelgan_usage_header(<help file> <folder>)
# Writes <folder>/moduleUsage.h, touched only when it changes; the
# configuration runs again when the help file does.
function(zelgan_usage_header help_file folder)
  zelgan_usage_text(text ${help_file})
  file(CONFIGURE OUTPUT ${folder}/moduleUsage.h CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${help_file})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zelgan_usage_text(text ${HELP_FILE})
  message(NOTICE "${text}")
endif()
