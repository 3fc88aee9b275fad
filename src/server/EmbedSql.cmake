# Turns the schema scripts into one C++ source of raw string constants (run by the build).
# Inputs: OUT (the .cpp to write), FILES (";"-separated .sql paths, in installation order).
set(body "// Generated from src/server/schema/*.sql by EmbedSql.cmake; do not edit.\n")
string(APPEND body "#include \"server/SchemaScripts.h\"\n\nnamespace server {\n\n")
string(APPEND body "const std::vector<SchemaScript>& schemaScripts() {\n")
string(APPEND body "  static const std::vector<SchemaScript> scripts = {\n")
foreach(file ${FILES})
  get_filename_component(name ${file} NAME_WE)
  file(READ ${file} content)
  string(APPEND body "    {\"${name}\", R\"__sql__(${content})__sql__\"},\n")
endforeach()
string(APPEND body "  };\n  return scripts;\n}\n\n}  // namespace server\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
