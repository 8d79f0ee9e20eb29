# bytefilters_program(PROGRAM SOURCES ... LINKS ...): the program of the
# calling folder.  Its data structures, SOURCES, form the library
# PROGRAM_core, which the tests, fuzzers and benchmark link too, with LINKS
# from common/; main.cpp is the program itself, installed with its manual
# page.
function(bytefilters_program program)
  cmake_parse_arguments(PROGRAM "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${program}_core STATIC ${PROGRAM_SOURCES})
  target_include_directories(${program}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${program}_core PUBLIC ${PROGRAM_LINKS} PRIVATE product_code)

  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${program}_core cli product_code)

  if(EMSCRIPTEN)
    bytefilters_web_module(${program})
    return()
  endif()
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  bytefilters_manpage(${program})
endfunction()

# The program as a module that a page or node can run many times: one
# JavaScript file with its WebAssembly inside (a page opened from a file
# may load neither a separate .wasm nor an ES module), made by a factory
# function bytefilters_PROGRAM, in the top of the build tree beside the page.
# The page learns the programs from the global property BYTEFILTERS_PROGRAMS,
# in the order they were declared.
function(bytefilters_web_module program)
  set_target_properties(${program} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  # FORCE_FILESYSTEM: standard streams through the byte callbacks of the
  # caller, whatever the program reads with, and a file system the caller
  # writes files into (FS), such as the answer that --check reads.  ENV, kept
  # whether or not the program reads a variable: the caller sets the language
  # of its words.  Its name, "$ENV", is read from a file, as no build tool
  # passes a $ intact.
  file(WRITE ${PROJECT_BINARY_DIR}/keep-env.json "[\"$ENV\"]\n")
  target_link_options(${program} PRIVATE -sMODULARIZE -sSINGLE_FILE -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sFORCE_FILESYSTEM
                      -sEXPORT_NAME=bytefilters_${program} -sEXPORTED_RUNTIME_METHODS=ENV,FS
                      -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/keep-env.json)
  set_property(GLOBAL APPEND PROPERTY BYTEFILTERS_PROGRAMS ${program})
endfunction()
