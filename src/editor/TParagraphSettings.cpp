#include "editor/TParagraphSettings.h"

namespace scrivora {

TParagraphSettings::TParagraphSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ParagraphSettings"));
    setWindowTitle(QStringLiteral("Параметры абзаца"));
}

}  // namespace scrivora
