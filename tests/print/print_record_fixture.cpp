/*
 * Builds the RTF bytes: 300 words cycling through word0 to word16, between two words written as
 * codepage 1251 escapes, all in one \qj paragraph.
 */
#include "print_record_fixture.h"

namespace scrivora::testing {

QByteArray justifiedRecord() {
    QByteArray words;
    for (int i = 0; i < 300; ++i) words += "word" + QByteArray::number(i % 17) + ' ';
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\qj\\f0\\fs24 "
           "\\'d1\\'ea\\'f0\\'e8\\'e2\\'ee\\'f0\\'e0\\'ef\\'e5\\'f7\\'e0\\'f2\\'fc " +
           words + "\\'ea\\'ee\\'ed\\'e5\\'f6\\'e7\\'e0\\'ef\\'e8\\'f1\\'e8\\par}";
}

}  // namespace scrivora::testing
