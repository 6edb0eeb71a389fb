/*
 * Names the about dialog, sets its caption and fixes its size at 287 by 216 pixels.
 */
#include "app/TAboutBox.h"

namespace scrivora {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(287, 216);
}

}  // namespace scrivora
