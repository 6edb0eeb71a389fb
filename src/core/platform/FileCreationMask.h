#pragma once

#include <sys/types.h>

namespace scrivora {

// The process's file mode creation mask (umask), read without changing it where the system shows it:
// umask() is read only by setting it, and a file another thread creates meanwhile would get the
// stand-in mask.
mode_t fileCreationMask();

}  // namespace scrivora
