// Stock kept by movements: the current stock of a material in a warehouse, and the writing of
// movements by the server's routines.
#pragma once

#include "SessionState.h"

#include <optional>

namespace server {

struct Movement {
  qint64 material = 0;
  qint64 warehouse = 0;
  double date = 0;       // day number
  char operation = 'S';  // 'E' enters, 'S' leaves
  double quantity = 0;   // positive
  const char* origin = "REQ";
  std::optional<qint64> year, number, accountEntry;
};

void insertMovement(SessionState& state, const Movement& movement);

// Stock at `date` (day number): a whole day counts to its end, a moment up to that second;
// no date: every movement.
double stockAt(SessionState& state, qint64 material, qint64 warehouse, std::optional<double> date);

}  // namespace server
