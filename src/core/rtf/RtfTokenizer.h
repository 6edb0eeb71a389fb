#pragma once

#include <QByteArrayView>

namespace scrivora::rtf {

struct RtfToken {
    enum class Kind : quint8 { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, HexByte, Binary };
    Kind kind = Kind::End;
    bool hasParameter = false;
    // The control word's parameter, the \'xx byte, or the control symbol's character.
    int parameter = 0;
    // The control word's name, a run of plain text, or the data that follows \binN.
    QByteArrayView bytes;
};

// Splits RTF into tokens in one pass; every token consumes input, so any byte sequence ends in linear
// time. Line ends between tokens carry no meaning in RTF and are dropped here.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView input) : input_(input) {}

    RtfToken next();

private:
    RtfToken afterBackslash();
    RtfToken controlWord();
    RtfToken hexByte();
    RtfToken binaryData(int length);
    RtfToken text();
    int parameter(bool& present);

    QByteArrayView input_;
    qsizetype pos_ = 0;
};

}  // namespace scrivora::rtf
