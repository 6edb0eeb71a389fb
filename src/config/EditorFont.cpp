/*
 * Works out the editor's font from the settings: the desktop's general font, with the configured
 * family and size laid over it.
 */
#include "config/EditorFont.h"

#include <QFontDatabase>

namespace scrivora {

QFont configuredEditorFont(const TConfig& config) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (QFontDatabase::hasFamily(config.CurrentFontName)) font.setFamily(config.CurrentFontName);
    // A size of zero or less keeps the desktop font's size.
    if (config.CurrentFontSize > 0) font.setPointSize(config.CurrentFontSize);
    return font;
}

}  // namespace scrivora
