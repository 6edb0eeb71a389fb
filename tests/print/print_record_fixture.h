#pragma once

#include <QByteArray>

namespace scrivora::testing {

// A record of one long justified paragraph whose every line reaches the right margin, opening with
// the word "Скриворапечать" and ending with "конецзаписи".
QByteArray justifiedRecord();

}  // namespace scrivora::testing
