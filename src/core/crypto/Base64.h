#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace scrivora::base64 {

// RFC 4648 section 4, padded, in one line.
QByteArray encode(QByteArrayView bytes);

// Tolerant decoder of the stored encrypted-text form: whole groups of four characters only (a trailing
// partial group is ignored), "=" in the third place yields one byte, in the fourth two, none three.
// Characters outside the alphabet count as zero bits.
QByteArray decode(QByteArrayView text);

}  // namespace scrivora::base64
