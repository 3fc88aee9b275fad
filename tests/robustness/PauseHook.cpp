// A hook the crash tests preload into entrega-host (LD_PRELOAD): every SQLite connection the
// process opens gets two functions, which triggers that a test puts on its own server file call
// to stop the process at a chosen moment of a transaction, for the test to kill it there:
//   robustness_pause(NAME)            creates $ROBUSTNESS_PAUSE_DIR/NAME and waits;
//   robustness_pause_at_commit(NAME)  does the same when the connection next commits: after
//                                     every write of the transaction, before its commit.
// A pause that no kill ends fails the statement after a minute, so that nothing waits forever.
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr auto kLongestPause = std::chrono::seconds(60);

struct Connection {
  std::string pauseAtCommit;  // empty: commits go through
};

// Tells the test that the moment has come (an empty file) and waits for its kill.
void pause(const std::string& name) {
  const char* dir = std::getenv("ROBUSTNESS_PAUSE_DIR");
  if (!dir || name.empty() || name.find('/') != std::string::npos) return;
  const std::string path = std::string(dir) + "/" + name;
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  if (fd < 0) return;
  ::close(fd);
  std::this_thread::sleep_for(kLongestPause);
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
  return SQLITE_OK;
}

__attribute__((constructor)) void install() {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(addPauses));
}

}  // namespace
