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

  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  bytefilters_manpage(${program})
endfunction()
