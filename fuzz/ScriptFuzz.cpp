// Fuzz target: the script player's parser on any text. Every command it gives comes from a line
// of the text, reads back to itself, names objects the way scripts name them and, for a
// screenshot, a plain file name that stays inside the output folder.
#include "Script.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kMaxInput = 16384;

void check(bool condition, const char* what, const host::Command& c) {
  if (condition) return;
  std::fprintf(stderr, "%s: line %d \"%s\"\n", what, c.line, qPrintable(c.source));
  std::abort();
}

bool sameCommand(const host::Command& a, const host::Command& b) {
  return a.line == b.line && a.source == b.source && a.verb == b.verb && a.object == b.object &&
         a.text == b.text && a.key.key == b.key.key && a.key.modifiers == b.key.modifiers &&
         a.row == b.row && a.button == b.button;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return -1;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const host::Script script = host::parseScript(text);
  const int lines = int(text.count(QLatin1Char('\n'))) + 1;
  static const QRegularExpression objectPath(
      QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$)"));
  for (const host::ScriptError& e : script.errors)
    if (e.line < 1 || e.line > lines) {
      std::fprintf(stderr, "error on line %d of %d\n", e.line, lines);
      std::abort();
    }
  for (const host::Command& c : script.commands) {
    check(c.line >= 1 && c.line <= lines, "command outside the text", c);
    host::Command again;
    QString error;
    check(host::parseLine(c.source, c.line, again, error), "its own line does not parse", c);
    check(sameCommand(c, again), "its own line parses to another command", c);
    if (!c.object.isEmpty()) check(objectPath.match(c.object).hasMatch(), "object name", c);
    if (c.verb == host::Verb::Screenshot)
      check(!c.text.isEmpty() && !c.text.contains(QLatin1Char('/')) &&
                !c.text.contains(QLatin1Char('\\')) && !c.text.startsWith(QLatin1Char('.')) &&
                !c.text.contains(QLatin1String("..")),
            "screenshot name leaves the output folder", c);
  }
  return 0;
}
