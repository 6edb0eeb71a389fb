#pragma once

#include "exchange/ImportProblem.h"

namespace scrivora {

// Thrown by a reader that refuses the whole import: the import then changes nothing.
struct ImportFailure {
    ImportProblem problem;
};

}  // namespace scrivora
