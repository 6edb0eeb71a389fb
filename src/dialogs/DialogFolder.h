#pragma once

#include <QString>

namespace scrivora {

// The folder a file dialog starts in. The program's own folder is used only when the user may write
// there (a portable copy); an installed program's folder belongs to the system, so the dialog starts
// beside the open document instead, or in the user's documents folder when none is open.
class DialogFolder {
public:
    static QString initial(const QString& programFolder, const QString& documentFile);
};

}  // namespace scrivora
