/*
 * Counts how many bytes a zlib stream inflates to without producing them, by decoding only its
 * deflate structure: Counter reads blocks through BitReader, decodes symbols with Huffman codes,
 * and adds one byte per literal and a back-reference's length per match. Counting stops once the
 * total passes the limit. A truncated stream yields the count reached where input ran out. A bad
 * zlib header or any break of the deflate format yields nothing.
 */
#include "document/InflatedSize.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace scrivora::inflatedsize {

namespace {

constexpr int kMaxBits = 15;
constexpr int kLiteralCodes = 288;
constexpr int kDistanceCodes = 30;
constexpr int kEndOfBlock = 256;

// Base lengths and extra-bit counts for length symbols 257 to 285, indexed by the symbol minus
// 257.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distances are only checked against the bytes counted so far; nothing is ever copied.
constexpr std::array<std::uint16_t, kDistanceCodes> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, kDistanceCodes> kDistanceExtra = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the lengths of its code-length code.
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

// Thrown inside only: the input ran out, or it breaks the format.
struct Truncated {};
// Damaged ends the count with no result, while Truncated, caught in run, keeps the count reached
// so far.
struct Damaged {};

// Bits come out least significant first, as deflate packs them. Whole bytes are loaded into the
// 64-bit buffer only as a read needs them, so after each read fewer than eight bits stay buffered.
class BitReader {
public:
    explicit BitReader(QByteArrayView bytes)
        : next_(reinterpret_cast<const std::uint8_t*>(bytes.data())), end_(next_ + bytes.size()) {}

    std::uint32_t bits(int count) {
        while (have_ < count) {
            if (next_ == end_) throw Truncated{};
            buffer_ |= std::uint64_t{*next_++} << have_;
            have_ += 8;
        }
        // A count of 0 reads nothing and returns 0; length and distance codes without extra bits
        // rely on this.
        const auto value = static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << count) - 1));
        buffer_ >>= count;
        have_ -= count;
        return value;
    }

    // Stored blocks start at a byte boundary and are skipped whole; returns how many of their bytes
    // are there.
    qsizetype skipStored(qsizetype length) {
        // Dropping the buffer aligns to the next byte, since it never holds a whole unread byte.
        buffer_ = 0;
        have_ = 0;
        const qsizetype there = std::min<qsizetype>(length, end_ - next_);
        next_ += there;
        // A cut-short block still moves to the end of input before Truncated is thrown.
        if (there < length) throw Truncated{};
        return there;
    }

    // The bytes left after the bits already read, for a stored block's partial count.
    qsizetype bytesLeft() const { return end_ - next_; }

private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    std::uint64_t buffer_ = 0;
    int have_ = 0;
};

// A canonical Huffman code as deflate builds it: how many codes of each length, and the symbols in code
// order. Decoding walks the lengths, one bit at a time.
class Huffman {
public:
    // False when the lengths over-subscribe the code.
    bool build(const std::uint8_t* lengths, int symbols) {
        count_.fill(0);
        for (int symbol = 0; symbol < symbols; ++symbol) ++count_[lengths[symbol]];
        // left is how many codes are still free at each length: it doubles per extra bit and loses
        // the codes used. Three codes of length 1 give 2 - 3 = -1 and are refused; an incomplete
        // code is accepted.
        int left = 1;
        for (int length = 1; length <= kMaxBits; ++length) {
            left = (left << 1) - count_[length];
            if (left < 0) return false;
        }
        // offset[length] is where the first symbol of that length goes, so symbols are ordered by
        // code length, then by symbol number, as canonical codes require.
        std::array<std::uint16_t, kMaxBits + 1> offset{};
        for (int length = 1; length < kMaxBits; ++length)
            offset[length + 1] = offset[length] + count_[length];
        for (int symbol = 0; symbol < symbols; ++symbol)
            if (lengths[symbol] != 0) symbol_[offset[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
        return true;
    }

    // Worked case: lengths A=1, B=2, C=2 give symbol_ A, B, C. For bits 1,0: at length 1, code 1
    // minus first 0 is not below count 1, so index becomes 1, first 2 and code 2. At length 2,
    // code 2 minus first 2 is 0, below count 2, giving symbol_[1], which is B.
    int decode(BitReader& in) const {
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= kMaxBits; ++length) {
            code |= static_cast<int>(in.bits(1));
            const int count = count_[length];
            if (code - first < count) return symbol_[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw Damaged{};  // a code the lengths leave unused
    }

private:
    std::array<std::uint16_t, kMaxBits + 1> count_{};
    // Sized for the largest alphabet, the fixed literal code; distance and code-length codes use
    // its front.
    std::array<std::uint16_t, kLiteralCodes> symbol_{};
};

class Counter {
public:
    Counter(QByteArrayView deflate, qsizetype limit) : in_(deflate), limit_(limit) {}

    // The total can exceed limit_ by one back-reference or one stored block, since the limit is
    // checked only between them.
    qsizetype run() {
        try {
            // Each block header is a last-block flag, then a two-bit type.
            for (bool last = false; !last && size_ <= limit_;) {
                last = in_.bits(1) != 0;
                block(in_.bits(2));
            }
        } catch (const Truncated&) {
        }
        return size_;
    }

private:
    void block(std::uint32_t type) {
        if (type == 0) return stored();
        // Type 1 uses the fixed codes, type 2 uses codes sent in the block, and type 3 is refused.
        if (type == 1) return codes(fixedLiterals(), fixedDistances());
        if (type != 2) throw Damaged{};
        Huffman literals;
        Huffman distances;
        dynamicCodes(literals, distances);
        codes(literals, distances);
    }

    void stored() {
        in_.skipStored(0);  // to the byte boundary
        if (in_.bytesLeft() < 4) throw Truncated{};
        // LEN, then its ones' complement, 16 bits each, read from the aligned byte.
        const std::uint32_t length = in_.bits(16);
        if ((in_.bits(16) ^ 0xFFFF) != length) throw Damaged{};
        // Bytes present are counted before a cut-short block throws Truncated.
        const qsizetype there = std::min<qsizetype>(length, in_.bytesLeft());
        size_ += there;
        in_.skipStored(length);
    }

    void codes(const Huffman& literals, const Huffman& distances) {
        while (size_ <= limit_) {
            const int symbol = literals.decode(in_);
            if (symbol < kEndOfBlock) {
                ++size_;
                continue;
            }
            if (symbol == kEndOfBlock) return;
            // Symbols from 257 are lengths; 286 and 287, which the fixed code can yield, fall past
            // the tables.
            const int lengthCode = symbol - kEndOfBlock - 1;
            if (lengthCode >= int(kLengthBase.size())) throw Damaged{};
            const qsizetype length = kLengthBase[lengthCode] + in_.bits(kLengthExtra[lengthCode]);
            const int distanceCode = distances.decode(in_);
            if (distanceCode >= kDistanceCodes) throw Damaged{};
            const qsizetype distance = kDistanceBase[distanceCode] + in_.bits(kDistanceExtra[distanceCode]);
            // A back-reference reaching before the first byte produced cannot be inflated.
            if (distance > size_) throw Damaged{};  // reaches back before the start
            size_ += length;
        }
    }

    void dynamicCodes(Huffman& literals, Huffman& distances) {
        // Counts come as 5, 5 and 4 bits, with 257, 1 and 4 added.
        const int literalCount = static_cast<int>(in_.bits(5)) + 257;
        const int distanceCount = static_cast<int>(in_.bits(5)) + 1;
        const int codeLengthCount = static_cast<int>(in_.bits(4)) + 4;
        if (literalCount > 286 || distanceCount > kDistanceCodes) throw Damaged{};
        std::array<std::uint8_t, 19> codeLengthLengths{};
        // Code-length lengths arrive in kCodeLengthOrder; any not sent stay 0.
        for (int i = 0; i < codeLengthCount; ++i)
            codeLengthLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(in_.bits(3));
        Huffman codeLengths;
        if (!codeLengths.build(codeLengthLengths.data(), 19)) throw Damaged{};

        std::array<std::uint8_t, 286 + kDistanceCodes> lengths{};
        // Literal and distance lengths form one run, so a repeat may cross from one table into the
        // other.
        for (int i = 0; i < literalCount + distanceCount;) {
            const int symbol = codeLengths.decode(in_);
            if (symbol < 16) {
                lengths[i++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            int times = 0;
            // Symbol 16 repeats the previous length 3 to 6 times. Symbols 17 and 18 repeat zero, 3
            // to 10 and 11 to 138 times, since repeated stays 0.
            if (symbol == 16) {
                if (i == 0) throw Damaged{};
                repeated = lengths[i - 1];
                times = 3 + static_cast<int>(in_.bits(2));
            } else {
                times = symbol == 17 ? 3 + static_cast<int>(in_.bits(3)) : 11 + static_cast<int>(in_.bits(7));
            }
            if (i + times > literalCount + distanceCount) throw Damaged{};
            while (times-- > 0) lengths[i++] = repeated;
        }
        // Without a code for end-of-block, no block could end.
        if (lengths[kEndOfBlock] == 0) throw Damaged{};
        if (!literals.build(lengths.data(), literalCount) ||
            !distances.build(lengths.data() + literalCount, distanceCount))
            throw Damaged{};
    }

    // The fixed literal code is built once, with lengths 8, 9, 7 and 8 over symbols 0-143,
    // 144-255, 256-279 and 280-287.
    static const Huffman& fixedLiterals() {
        static const Huffman code = [] {
            std::array<std::uint8_t, kLiteralCodes> lengths{};
            for (int symbol = 0; symbol < kLiteralCodes; ++symbol)
                lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
            Huffman built;
            built.build(lengths.data(), kLiteralCodes);
            return built;
        }();
        return code;
    }

    // All 32 fixed distance codes are 5 bits long; codes 30 and 31 are refused in codes.
    static const Huffman& fixedDistances() {
        static const Huffman code = [] {
            std::array<std::uint8_t, 32> lengths{};
            lengths.fill(5);
            Huffman built;
            built.build(lengths.data(), 32);
            return built;
        }();
        return code;
    }

    BitReader in_;
    qsizetype limit_;
    qsizetype size_ = 0;
};

// Requires the deflate method, a window of at most 32 KB, a first two bytes that, read as a 16-bit
// number, divide by 31, and no preset dictionary.
bool validHeader(QByteArrayView source) {
    if (source.size() < 2) return false;
    const auto method = static_cast<std::uint8_t>(source[0]);
    const auto flags = static_cast<std::uint8_t>(source[1]);
    const bool presetDictionary = (flags & 0x20) != 0;
    return (method & 0x0F) == 8 && (method >> 4) <= 7 && (method * 256 + flags) % 31 == 0 &&
           !presetDictionary;
}

}  // namespace

std::optional<qsizetype> count(QByteArrayView source, qsizetype limit) {
    if (!validHeader(source)) return std::nullopt;
    try {
        // Deflate data start after the two header bytes; the Adler-32 trailer and bytes after the
        // last block are never read.
        return Counter(source.sliced(2), limit).run();
    } catch (const Damaged&) {
        return std::nullopt;
    }
}

}  // namespace scrivora::inflatedsize
