# Turns a gzip-compressed PSF1 font into a C++ source holding its 256 glyphs.
# Called by the build with -DINPUT=<font.psf.gz> -DOUTPUT=<file.cpp>.
get_filename_component(out_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
set(raw ${OUTPUT}.psf)
execute_process(COMMAND gzip -dc ${INPUT} OUTPUT_FILE ${raw} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot decompress ${INPUT}")
endif()
file(READ ${raw} header LIMIT 4 HEX)
string(SUBSTRING "${header}" 0 4 magic)
string(SUBSTRING "${header}" 6 2 height)
if(NOT magic STREQUAL "3604" OR NOT height STREQUAL "10")
  message(FATAL_ERROR "${INPUT} is not a PSF1 font with 16-pixel glyphs")
endif()
file(READ ${raw} glyphs OFFSET 4 LIMIT 4096 HEX)
string(LENGTH "${glyphs}" hex_length)
if(NOT hex_length EQUAL 8192)
  message(FATAL_ERROR "${INPUT} holds fewer than 256 glyphs")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${glyphs}")
file(WRITE ${OUTPUT}
  "// Generated from ${INPUT} at build time. Do not edit.\n"
  "#include \"screen/font.hpp\"\n"
  "namespace xword::screen {\n"
  "const std::array<std::uint8_t, 4096> kFontGlyphs = {${bytes}};\n"
  "}\n")
file(REMOVE ${raw})
