// A hook the crash tests preload into entrega-host (LD_PRELOAD): every SQLite connection the
// process opens gets two functions, which triggers that a test puts on its own server file call
// to stop the process at a chosen moment of a transaction, for the test to kill it there:
//   robustness_pause(NAME)            creates $ROBUSTNESS_PAUSE_DIR/NAME and waits;
//   robustness_pause_at_commit(NAME)  does the same when the connection next commits: after
//                                     every write of the transaction, before its commit.
// A pause that no kill ends fails the statement after a minute, so that nothing waits forever.
// With ROBUSTNESS_SIGNAL_UPDATE=NAME:TEXT the process also creates $ROBUSTNESS_PAUSE_DIR/NAME,
// without pausing, each time an UPDATE whose text contains TEXT starts to run: before it waits
// for the write lock, so a test holding that lock knows the writer has read what it read.
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr auto kLongestPause = std::chrono::seconds(60);

struct Connection {
  std::string pauseAtCommit;  // empty: commits go through
};

// Tells the test that the moment has come (an empty file); false when it could not.
bool signal(const std::string& name) {
  const char* dir = std::getenv("ROBUSTNESS_PAUSE_DIR");
  if (!dir || name.empty() || name.find('/') != std::string::npos) return false;
  const std::string path = std::string(dir) + "/" + name;
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Signals the moment and waits for the test's kill.
void pause(const std::string& name) {
  if (signal(name)) std::this_thread::sleep_for(kLongestPause);
}

// The UPDATE statements that ROBUSTNESS_SIGNAL_UPDATE watches for, and the signal's name.
struct UpdateSignal {
  std::string name;
  std::string text;
};

const UpdateSignal* updateSignal() {
  static const std::optional<UpdateSignal> watched = []() -> std::optional<UpdateSignal> {
    const char* value = std::getenv("ROBUSTNESS_SIGNAL_UPDATE");
    const std::string spec = value ? value : "";
    const auto colon = spec.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == spec.size()) return {};
    return UpdateSignal{spec.substr(0, colon), spec.substr(colon + 1)};
  }();
  return watched ? &*watched : nullptr;
}

int onStatement(unsigned type, void*, void* statement, void*) {
  const UpdateSignal* watched = updateSignal();
  if (type != SQLITE_TRACE_STMT || !watched) return 0;
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  const std::string text = sql ? sql : "";
  if (text.compare(0, 6, "UPDATE") == 0 && text.find(watched->text) != std::string::npos)
    signal(watched->name);
  return 0;
}

std::string textOf(sqlite3_value* value) {
  const unsigned char* text = sqlite3_value_text(value);
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

void pauseNow(sqlite3_context* context, int, sqlite3_value** argv) {
  pause(textOf(argv[0]));
  sqlite3_result_error(context, "robustness_pause: the test did not end the pause", -1);
}

void pauseAtCommit(sqlite3_context* context, int, sqlite3_value** argv) {
  static_cast<Connection*>(sqlite3_user_data(context))->pauseAtCommit = textOf(argv[0]);
  sqlite3_result_null(context);
}

// Returning non-zero would turn the commit into a rollback; a pause that no kill ended does so.
int onCommit(void* data) {
  auto* connection = static_cast<Connection*>(data);
  if (connection->pauseAtCommit.empty()) return 0;
  const std::string name = std::exchange(connection->pauseAtCommit, std::string());
  pause(name);
  return 1;
}

void release(void* data) {
  delete static_cast<Connection*>(data);
}

int addPauses(sqlite3* db, const char**, const sqlite3_api_routines*) {
  auto* connection = new Connection;
  // The second function owns the state: it is released with the connection.
  sqlite3_create_function_v2(db, "robustness_pause", 1, SQLITE_UTF8, connection, pauseNow, nullptr,
                             nullptr, nullptr);
  sqlite3_create_function_v2(db, "robustness_pause_at_commit", 1, SQLITE_UTF8, connection,
                             pauseAtCommit, nullptr, nullptr, release);
  sqlite3_commit_hook(db, onCommit, connection);
  if (updateSignal()) sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
  return SQLITE_OK;
}

__attribute__((constructor)) void install() {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(addPauses));
}

}  // namespace
