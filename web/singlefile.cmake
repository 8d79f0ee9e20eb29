# Writes OUTPUT, the whole page in one file that works alone: every
# stylesheet and script that PAGE (index.html, in its build folder) names
# put inside it, the programs, Graphviz and the examples included.  Its
# Content-Security-Policy lets in those scripts and that stylesheet alone,
# each by the hash of its text, where index.html names its own files.
#   cmake -DPAGE=FILE -DOUTPUT=FILE -P singlefile.cmake
get_filename_component(dir ${PAGE} DIRECTORY)
file(READ ${PAGE} page)

# The base64 of the bytes that hex spells, as a policy names a hash.
function(base64_of_hex hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(text "")
  foreach(at RANGE 0 ${length} 6)
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" digits)
    if(digits EQUAL 0)
      break()
    endif()
    # Three bytes make four characters; one or two bytes, two or three and '='.
    math(EXPR chars "(${digits} * 4 + 5) / 6")
    math(EXPR zeros "6 - ${digits}")
    string(REPEAT "0" ${zeros} padding)
    math(EXPR value "0x${group}${padding}")
    foreach(shift 18 12 6 0)
      if(chars GREATER 0)
        math(EXPR index "(${value} >> ${shift}) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 char)
        string(APPEND text "${char}")
        math(EXPR chars "${chars} - 1")
      else()
        string(APPEND text "=")
      endif()
    endforeach()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The policy's source for a text whose SHA-256 is hex.
function(hash_source hex out)
  base64_of_hex(${hex} base64)
  set(${out} "'sha256-${base64}'" PARENT_SCOPE)
endfunction()

# A script's text inside <script> must not close it early: "</" is written
# "<\/" there, which means the same in any JavaScript string, pattern or
# comment, where alone it can stand.
set(script_hashes "")
string(REGEX MATCHALL "<script src=\"[^\"]+\"( defer)?></script>" tags "${page}")
foreach(tag ${tags})
  string(REGEX REPLACE "<script src=\"([^\"]+)\".*" "\\1" name "${tag}")
  file(READ ${dir}/${name} script)
  string(REPLACE "</" "<\\/" script "${script}")
  string(SHA256 hex "\n${script}\n")
  hash_source(${hex} hash)
  string(APPEND script_hashes " ${hash}")
  # Deferred scripts ran after the document was read; at the end of the
  # body, in their order, they run so still.
  string(REPLACE "${tag}" "<script>\n${script}\n</script>" page "${page}")
endforeach()

set(style_hashes "")
string(REGEX MATCHALL "<link rel=\"stylesheet\" href=\"[^\"]+\">" links "${page}")
foreach(link ${links})
  string(REGEX REPLACE ".*href=\"([^\"]+)\".*" "\\1" name "${link}")
  file(READ ${dir}/${name} style)
  string(SHA256 hex "\n${style}")
  hash_source(${hex} hash)
  string(APPEND style_hashes " ${hash}")
  string(REPLACE "${link}" "<style>\n${style}</style>" page "${page}")
endforeach()

string(REPLACE "script-src 'self'" "script-src${script_hashes}" page "${page}")
string(REPLACE "style-src 'self'" "style-src${style_hashes}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
