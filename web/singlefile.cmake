# Writes OUTPUT, the whole page in one file that works alone: every
# stylesheet and script that PAGE (index.html, in its build folder) names
# put inside it, the programs, Graphviz and the examples included.
#   cmake -DPAGE=FILE -DOUTPUT=FILE -P singlefile.cmake
get_filename_component(dir ${PAGE} DIRECTORY)
file(READ ${PAGE} page)

# A script's text inside <script> must not close it early: "</" is written
# "<\/" there, which means the same in any JavaScript string, pattern or
# comment, where alone it can stand.
string(REGEX MATCHALL "<script src=\"[^\"]+\"( defer)?></script>" tags "${page}")
foreach(tag ${tags})
  string(REGEX REPLACE "<script src=\"([^\"]+)\".*" "\\1" name "${tag}")
  file(READ ${dir}/${name} script)
  string(REPLACE "</" "<\\/" script "${script}")
  # Deferred scripts ran after the document was read; at the end of the
  # body, in their order, they run so still.
  string(REPLACE "${tag}" "<script>\n${script}\n</script>" page "${page}")
endforeach()

string(REGEX MATCHALL "<link rel=\"stylesheet\" href=\"[^\"]+\">" links "${page}")
foreach(link ${links})
  string(REGEX REPLACE ".*href=\"([^\"]+)\".*" "\\1" name "${link}")
  file(READ ${dir}/${name} style)
  string(REPLACE "${link}" "<style>\n${style}</style>" page "${page}")
endforeach()

file(WRITE ${OUTPUT} "${page}")
