// Oracle DDL for the server's own scripts: CREATE TABLE/VIEW/INDEX/SEQUENCE, DROP, TRUNCATE.
#pragma once

#include "Parser.h"
#include "Resolve.h"

namespace db::sqlite::translator {

bool startsDdl(const Token& first);
Translation translateDdl(Parser& parser, ResolveContext& ctx);

}  // namespace db::sqlite::translator
