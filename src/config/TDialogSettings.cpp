#include "config/TDialogSettings.h"

namespace scrivora {

TDialogSettings::TDialogSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DialogSettings"));
    setWindowTitle(QStringLiteral("Настройки программы"));
}

}  // namespace scrivora
