#pragma once

#include <QByteArrayView>
#include <QString>

namespace scrivora::rtf {

// True when `bytes` is RTF rather than plain Windows-1251 text.
bool isRtf(QByteArrayView bytes);

// The text a reader sees in a record: see RtfTextExtractor. Text that is not RTF is decoded as
// Windows-1251 with its line ends made '\n'.
QString plainText(QByteArrayView bytes);

// Non-RTF record text as the editor shows it.
QString decodePlainRecordText(QByteArrayView bytes);

}  // namespace scrivora::rtf
