#pragma once

#include <QString>

namespace scrivora {

// The program's settings, with the values that hold when no settings file says otherwise.
struct TConfig {
    QString CurrentFontName = QStringLiteral("Tahoma");
    int CurrentFontSize = 10;
    QString CurrentLanguage = QStringLiteral("russian");
    bool DefaultOSLanguage = true;

    bool operator==(const TConfig&) const = default;
};

}  // namespace scrivora
