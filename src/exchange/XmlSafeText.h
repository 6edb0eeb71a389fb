#pragma once

#include <QString>

namespace scrivora::exchange {

// Text that XML 1.0 can carry: a title or record may hold control characters that no XML file may,
// and a reader refuses the whole file for one of them.
class XmlSafeText {
public:
    // Every character XML forbids (controls other than tab and line ends, lone surrogates, U+FFFE and
    // U+FFFF) becomes U+FFFD.
    static QString of(const QString& text);
};

}  // namespace scrivora::exchange
