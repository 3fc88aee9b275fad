// A real pseudo-terminal pair for tests and benchmarks of the serial layer: the code under test
// opens the slave side by its path as it would open a serial port, and the test writes what a
// reader sends into the master side.
#pragma once

#include <QByteArray>
#include <QString>

#include <termios.h>

namespace serialtest {

class PseudoTerminal {
 public:
  // Opens the pair and puts the line in raw mode (no echo, no CR to LF translation), as a serial
  // line is, so bytes written before the port is opened reach it unchanged. Raises
  // std::runtime_error when the system has no pseudo-terminals.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The device path of the slave side ("/dev/pts/N").
  QString slavePath() const { return slavePath_; }
  // Writes everything to the master side (what the reader sends).
  void write(const QByteArray& bytes);
  // The line settings the port left on the line (baud rate, character size, parity...).
  termios attributes() const;
  // Closes the master side: the port sees its line go away.
  void closeMaster();

 private:
  int master_ = -1;
  int slave_ = -1;  // kept open so the line stays up between openings of the port
  QString slavePath_;
};

}  // namespace serialtest
