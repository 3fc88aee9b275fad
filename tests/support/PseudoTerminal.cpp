// Pseudo-terminal pairs.
#include "PseudoTerminal.h"

#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace serialtest {

// Opens a pseudo-terminal pair, sets the slave side to raw mode and keeps both descriptors. Bytes
// go in through write on the master, while attributes reads the settings from the slave, which
// stays open until destruction.
PseudoTerminal::PseudoTerminal() {
  char name[256] = {};
  if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  slavePath_ = QString::fromLocal8Bit(name);
  termios t{};
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slave_, TCSANOW, &t);
}

PseudoTerminal::~PseudoTerminal() {
  closeMaster();
  if (slave_ >= 0) ::close(slave_);
}

void PseudoTerminal::write(const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error(std::string("pty write: ") + std::strerror(errno));
    // The system may accept only part: of 100 bytes, 60 may go first and the loop sends the other
    // 40.
    done += n;
  }
}

termios PseudoTerminal::attributes() const {
  termios t{};
  ::tcgetattr(slave_, &t);
  return t;
}

void PseudoTerminal::closeMaster() {
  if (master_ >= 0) ::close(master_);
  // Keeps the destructor from closing the same descriptor number again.
  master_ = -1;
}

}  // namespace serialtest
