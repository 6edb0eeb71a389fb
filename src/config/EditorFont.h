#pragma once

#include "settings/TConfig.h"

#include <QFont>

namespace scrivora {

// The font the editor shows records in: the configured one, or the desktop's own font family at the
// configured size where the configured family is not installed. The setting itself keeps its value.
QFont configuredEditorFont(const TConfig& config);

}  // namespace scrivora
