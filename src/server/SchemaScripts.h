// The Oracle DDL of the server's schemas, one script per schema, embedded at build time from
// src/server/schema/*.sql.
#pragma once

#include <vector>

namespace server {

struct SchemaScript {
  const char* schema;  // "ORVEX_MAT"
  const char* text;    // statements ended by ";" at the end of a line; "--" comment lines
};

// In installation order (a schema's views and keys only refer to schemas before it).
const std::vector<SchemaScript>& schemaScripts();

}  // namespace server
