// What a child process a test starts needs when the tests run under AddressSanitizer (the asan
// preset): a program built without it that loads our sanitized code needs the runtime preloaded,
// and a process that unloads a third-party library before exit leaves leak reports nobody can
// read (their frames point into an unmapped module).
#pragma once

#include <QFile>
#include <QProcessEnvironment>
#include <QString>

namespace testsupport {

constexpr bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

// The sanitizer runtime this process runs with, from its memory map; empty without one.
inline QString addressSanitizerRuntime() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!underAddressSanitizer() || !maps.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const int path = line.indexOf('/');
    if (path >= 0 && line.contains("/libasan.so")) return QString::fromLocal8Bit(line.mid(path));
  }
  return {};
}

// Under the sanitizer: the child's own leak check off (its other checks stay).
inline void withoutChildLeakCheck(QProcessEnvironment& env) {
  if (!underAddressSanitizer()) return;
  const QString options =
      env.value(QStringLiteral("ASAN_OPTIONS"), qEnvironmentVariable("ASAN_OPTIONS"));
  env.insert(QStringLiteral("ASAN_OPTIONS"),
             options + (options.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
}

// Under the sanitizer: a program built without it can load our sanitized libraries.
inline void preloadSanitizerRuntime(QProcessEnvironment& env) {
  const QString runtime = addressSanitizerRuntime();
  if (runtime.isEmpty()) return;
  env.insert(QStringLiteral("LD_PRELOAD"), runtime);
  withoutChildLeakCheck(env);  // the program's own memory is not ours to check
}

}  // namespace testsupport
