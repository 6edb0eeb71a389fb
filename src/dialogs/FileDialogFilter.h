#pragma once

#include <QStringList>

namespace scrivora {

// Turns a filter of "description|pattern" pairs ("Документ Scrivora|*.scv") into the name filters of
// a Qt file dialog ("Документ Scrivora (*.scv)"). Patterns separated by ";" share one entry.
QStringList qtNameFilters(const QString& filter);

}  // namespace scrivora
