// A folder that uses one of the folders above it (see counter/Counter.h).
#pragma once

#include "../counter/Counter.h"
