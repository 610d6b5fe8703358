#pragma once

#include <cstdint>

// Milliseconds since the operating system started this process (not since
// main), so start-up figures include loading the program and its libraries.
// -1 where the system does not tell.
std::int64_t millisecondsSinceProcessStart();
