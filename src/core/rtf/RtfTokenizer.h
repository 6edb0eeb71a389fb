#pragma once

#include <QByteArrayView>

namespace scrivora::rtf {

struct RtfToken {
    enum class Kind : quint8 {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,
        ControlSymbol,
        Text,
        HexBytes,
        Binary
    };
    Kind kind = Kind::End;
    bool hasParameter = false;
    // The control word's parameter, the number of \'xx escapes in a row, or the control symbol's character.
    int parameter = 0;
    // The control word's name, a run of plain text, the data that follows \binN, or a row of \'xx
    // escapes as written from the first digit on ("cf\'f0\'e8").
    QByteArrayView bytes;

    // The byte of the index-th escape of a HexBytes token, whose digits the tokenizer has checked.
    int hexByte(int index) const {
        const qsizetype at = qsizetype(index) * 4;
        return digit(bytes[at]) * 16 + digit(bytes[at + 1]);
    }

private:
    static int digit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }
};

// Splits RTF into tokens in one pass; every token consumes input, so any byte sequence ends in linear
// time. Line ends between tokens carry no meaning in RTF and are dropped here.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView input) : input_(input) {}

    RtfToken next();
    // Consumes the rest of the current group, nested groups and \binN data included, up to its closing
    // brace. False when the input ends first.
    bool skipGroup();

private:
    RtfToken afterBackslash();
    RtfToken controlWord();
    RtfToken hexBytes();
    bool isHexPair(qsizetype at) const;
    RtfToken binaryData(int length);
    RtfToken text();
    int parameter(bool& present);

    QByteArrayView input_;
    qsizetype pos_ = 0;
};

}  // namespace scrivora::rtf
