#include "app/ToolIcon.h"

namespace scrivora {

QIcon toolIcon(const char* themeName, const char* fileName) {
    const QIcon shipped(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(fileName)));
    return QIcon::fromTheme(QLatin1String(themeName), shipped);
}

}  // namespace scrivora
