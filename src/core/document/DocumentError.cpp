/*
 * Builds the exception with the reason as its what() text, also kept whole as a QString.
 */
#include "document/DocumentError.h"

namespace scrivora {

DocumentError::DocumentError(Kind kind, const QString& reason)
    : std::runtime_error(reason.toStdString()), kind_(kind), reason_(reason) {}

}  // namespace scrivora
