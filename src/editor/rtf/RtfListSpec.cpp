#include "editor/rtf/RtfListSpec.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

constexpr int kMaxLevel = 9;

}  // namespace

RtfListSpec RtfListSpec::normalized() const {
    RtfListSpec spec = *this;
    spec.level = std::clamp(level, 1, kMaxLevel);
    spec.start = std::max(0, start);
    if (spec.isBullet()) {
        spec.style = QTextListFormat::ListDisc;
        spec.start = 1;
        spec.prefix.clear();
        spec.suffix.clear();
    }
    return spec;
}

QTextListFormat RtfListSpec::listFormat() const {
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(level);
    if (!isBullet()) {
        format.setProperty(kStartProperty, start);
        format.setNumberPrefix(prefix);
        format.setNumberSuffix(suffix);
    }
    return format;
}

// A list format without a suffix shows "1." in the editor, so that is what is written.
RtfListSpec RtfListSpec::of(const QTextListFormat& format) {
    RtfListSpec spec;
    spec.style = format.style();
    spec.start = format.hasProperty(kStartProperty) ? format.intProperty(kStartProperty) : 1;
    spec.prefix = format.numberPrefix();
    spec.suffix =
        format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    spec.level = std::max(1, format.indent());
    return spec.normalized();
}

}  // namespace scrivora::rtf
