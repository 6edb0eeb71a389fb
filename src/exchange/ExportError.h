#pragma once

#include <QString>

namespace scrivora::exchange {

// An export that could not be written, with the reason as the user reads it (the path and the system's
// word); nothing of it is left behind.
struct ExportError {
    QString message;
};

}  // namespace scrivora::exchange
