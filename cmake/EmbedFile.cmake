# EmbedFile: writes INPUT's bytes into OUTPUT as a C++ array named SYMBOL (with SYMBOL_size).
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}"
  "// Made by the build from ${NAME}; not edited by hand.\n"
  "#include <cstddef>\n\nnamespace rd {\n\n"
  "extern const unsigned char ${SYMBOL}[] = {${bytes}};\n"
  "extern const std::size_t ${SYMBOL}Size = sizeof ${SYMBOL};\n\n}  // namespace rd\n")
