# cmake -DHELP_FILE=<name>.m -DOUTPUT=moduleHelp.h -P moduleHelp.cmake
# Octave takes a .oct function's help from the function itself, not from the
# .m beside it: the help file's leading comment block, without its comment
# signs (as Octave shows it for a .m), becomes the string zelganModuleHelp.
file(READ ${HELP_FILE} content)
string(REGEX MATCH "^(%[^\n]*\n)+" block "${content}")
string(REGEX REPLACE "\n%+" "\n" text "\n${block}")
string(SUBSTRING "${text}" 1 -1 text)
file(WRITE ${OUTPUT}
     "static const char zelganModuleHelp[] = R\"zelganHelp(${text})zelganHelp\";\n")
