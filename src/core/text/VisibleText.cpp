#include "text/VisibleText.h"

namespace scrivora {

namespace {

// C0 codes, DEL and the C1 codes, which terminals take as CSI, OSC and the like in UTF-8 too.
bool isControl(char16_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

// The marks and overrides that reorder what follows them: embeddings, overrides, isolates.
bool isDirectionControl(char16_t ch) {
    return ch == 0x061C || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
           (ch >= 0x2066 && ch <= 0x2069);
}

bool keptForLayout(QStringView text, qsizetype at) {
    const char16_t ch = text[at].unicode();
    if (ch == u'\t' || ch == u'\n') return true;
    return ch == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n';
}

QString escape(char16_t ch) {
    return ch < 0x100 ? QStringLiteral("\\x%1").arg(int(ch), 2, 16, QLatin1Char('0'))
                      : QStringLiteral("\\u%1").arg(int(ch), 4, 16, QLatin1Char('0'));
}

}  // namespace

QString VisibleText::ofLine(QStringView text) {
    return escaped(text, false);
}

QString VisibleText::ofText(QStringView text) {
    return escaped(text, true);
}

bool VisibleText::actsOnDisplay(char16_t ch) {
    return isControl(ch) || isDirectionControl(ch);
}

QString VisibleText::escaped(QStringView text, bool keepLayout) {
    const auto hidden = [&](qsizetype at) {
        const char16_t ch = text[at].unicode();
        return actsOnDisplay(ch) && !(keepLayout && isControl(ch) && keptForLayout(text, at));
    };
    QString shown;
    shown.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (hidden(at))
            shown += escape(text[at].unicode());
        else
            shown += text[at];
    }
    return shown;
}

}  // namespace scrivora
