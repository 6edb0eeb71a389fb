#pragma once

#include <QByteArrayView>
#include <QtEndian>

namespace scrivora::rtf {

// Little-endian fields of picture data; a field that lies outside the data reads as 0.
inline quint16 le16(QByteArrayView data, qsizetype at) {
    return at >= 0 && at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.data() + at) : 0;
}

inline quint32 le32(QByteArrayView data, qsizetype at) {
    return at >= 0 && at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.data() + at) : 0;
}

}  // namespace scrivora::rtf
