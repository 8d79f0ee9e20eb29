# Writes OUTPUT: Graphviz (INPUT, the package's viz-global.js) as the body
# of a function that the page never calls: its text becomes the script of
# the worker that lays graphs out, as a page from a file may start a worker
# only from a Blob.
#   cmake -DINPUT=FILE -DOUTPUT=FILE -P vizsource.cmake
file(READ ${INPUT} viz)
file(WRITE ${OUTPUT} "// Made by the build: Graphviz, for the page's layout worker.\nfunction bytefiltersViz() {\n${viz}\n}\n")
