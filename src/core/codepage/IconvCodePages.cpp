#include "codepage/IconvCodePages.h"

#include "codepage/CodePage.h"

#include <iconv.h>

#include <cerrno>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace scrivora {

namespace {

// iconv's names for the Mac code pages; every other code page N is iconv's "CPN".
std::string iconvName(int number) {
    switch (number) {
        case 10000:
            return "MACINTOSH";
        case 10001:
            return "SHIFT_JIS";
        case 10002:
            return "BIG5";
        case 10003:
            return "EUC-KR";
        case 10007:
            return "MAC-CYRILLIC";
        case 10008:
            return "EUC-CN";
        case 10029:
            return "MAC-CENTRALEUROPE";
        case 1361:
            return "JOHAB";
        default:
            return "CP" + std::to_string(number);
    }
}

enum class Outcome { Character, Incomplete, Invalid };

// One character from iconv, which may keep state between calls, so it is reset before each.
class Converter {
public:
    explicit Converter(const std::string& name) : handle_(iconv_open("UTF-16LE", name.c_str())) {}
    ~Converter() {
        if (valid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Whether `bytes` (one or two) make exactly one UTF-16 unit, put in `ch`.
    Outcome convert(const unsigned char* bytes, size_t count, char16_t& ch) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char in[2] = {char(bytes[0]), count > 1 ? char(bytes[1]) : '\0'};
        char out[8];
        char* inAt = in;
        char* outAt = out;
        size_t inLeft = count;
        size_t outLeft = sizeof out;
        if (iconv(handle_, &inAt, &inLeft, &outAt, &outLeft) == size_t(-1))
            return errno == EINVAL ? Outcome::Incomplete : Outcome::Invalid;
        if (inLeft != 0 || outAt - out != 2) return Outcome::Invalid;
        ch = char16_t(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
        return Outcome::Character;
    }

private:
    iconv_t handle_;
};

struct IconvPage {
    std::array<char16_t, 256> table{};
    std::unique_ptr<DoubleBytePairs> pairs;
    std::unique_ptr<CodePage> page;
};

// The lead bytes Windows declares for its double-byte code pages, iconv's included: iconv leaves
// some of them out (Big5's user-defined rows), and reading such a byte alone would make the byte
// after it, half of the pair, a character of its own.
void addWindowsLeadBytes(int number, std::bitset<256>& leads) {
    const auto add = [&leads](int first, int last) {
        for (int lead = first; lead <= last; ++lead) leads.set(lead);
    };
    switch (number) {
        case 932:
            add(0x81, 0x9F);
            add(0xE0, 0xFC);
            break;
        case 936:
        case 949:
        case 950:
            add(0x81, 0xFE);
            break;
        default:
            break;
    }
}

// Bytes that start a character but do not end one are lead bytes; their pairs are read as well.
void readPairs(Converter& converter, int number, IconvPage& read) {
    auto pairs = std::make_unique<DoubleBytePairs>();
    pairs->characters.assign(256 * 256, u'\xFFFD');
    for (int lead = 0; lead < 256; ++lead) {
        if (!read.table[lead]) pairs->leads.set(lead);
    }
    if (pairs->leads.none()) return;
    addWindowsLeadBytes(number, pairs->leads);
    for (int lead = 0; lead < 256; ++lead) {
        if (!pairs->leads[lead]) continue;
        read.table[lead] = u'\xFFFD';
        for (int trail = 0; trail < 256; ++trail) {
            const unsigned char bytes[2] = {static_cast<unsigned char>(lead),
                                            static_cast<unsigned char>(trail)};
            char16_t ch = 0;
            if (converter.convert(bytes, 2, ch) == Outcome::Character)
                pairs->characters[lead * 256 + trail] = ch;
        }
    }
    read.pairs = std::move(pairs);
}

std::unique_ptr<IconvPage> readPage(int number) {
    Converter converter(iconvName(number));
    if (!converter.valid()) return nullptr;
    auto read = std::make_unique<IconvPage>();
    // 0 marks a lead byte until its pairs are read; byte 0 itself is NUL in every code page.
    for (int byte = 0; byte < 256; ++byte) {
        const auto single = static_cast<unsigned char>(byte);
        char16_t ch = 0;
        const Outcome outcome = converter.convert(&single, 1, ch);
        read->table[byte] = outcome == Outcome::Character ? ch
                            : outcome == Outcome::Invalid ? u'\xFFFD'
                                                          : u'\0';
    }
    read->table[0] = u'\xFFFD';
    readPairs(converter, number, *read);
    read->table[0] = u'\0';
    read->page = std::make_unique<CodePage>(number, read->table, read->pairs.get());
    return read;
}

}  // namespace

// Code page numbers are 16-bit; a document naming others is not asked about, so it cannot fill the
// cache with misses.
const CodePage* iconvCodePage(int number) {
    if (number <= 0 || number > 0xFFFF) return nullptr;
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<IconvPage>> pages;  // nullptr: iconv does not know it
    const std::lock_guard lock(mutex);
    auto found = pages.find(number);
    if (found == pages.end()) found = pages.emplace(number, readPage(number)).first;
    return found->second ? found->second->page.get() : nullptr;
}

}  // namespace scrivora
