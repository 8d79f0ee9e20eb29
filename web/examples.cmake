# Writes OUTPUT, a script that sets window.bytefiltersExamples to every
# example under EXAMPLES: its program, name, encoding (that of NAME.encoding,
# or UTF-8), and the bytes of its input and expected output in hex.
#   cmake -DEXAMPLES=DIR -DOUTPUT=FILE -P examples.cmake
file(GLOB inputs RELATIVE ${EXAMPLES} ${EXAMPLES}/*/*.in)
list(SORT inputs)
set(text "// Made by the build from examples/: every example's bytes, in hex.\nwindow.bytefiltersExamples = [\n")
foreach(input ${inputs})
  string(REGEX REPLACE "\\.in$" "" base ${input})
  get_filename_component(program ${base} DIRECTORY)
  get_filename_component(name ${base} NAME)
  file(READ ${EXAMPLES}/${base}.in in HEX)
  file(READ ${EXAMPLES}/${base}.out out HEX)
  set(encoding "UTF-8")
  if(EXISTS ${EXAMPLES}/${base}.encoding)
    file(STRINGS ${EXAMPLES}/${base}.encoding encoding LIMIT_COUNT 1)
  endif()
  string(TOLOWER "${encoding}" encoding)
  string(APPEND text "  {program: \"${program}\", name: \"${name}\", encoding: \"${encoding}\", "
                     "input: \"${in}\", output: \"${out}\"},\n")
endforeach()
string(APPEND text "];\n")
file(WRITE ${OUTPUT} "${text}")
