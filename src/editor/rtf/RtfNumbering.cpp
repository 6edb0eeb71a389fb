/*
 * Turns a list item's number into the text the editor shows for its style: letters for the alpha
 * styles, Roman numerals for the Roman ones and decimal otherwise. Numbers that a style cannot
 * show fall back to decimal.
 */
#include "editor/rtf/RtfNumbering.h"

#include <array>
#include <utility>

namespace scrivora::rtf {

namespace {

constexpr int kMaxRoman = 3999;

// a..z, then aa..zz and so on.
QString letters(int number) {
    QString text;
    // Bijective base 26, where each step subtracts 1 before taking the digit: 26 gives "z", and 27
    // gives 'a', then 1 becomes 0 and gives 'a' again, for "aa".
    while (number > 0) {
        --number;
        text.prepend(QChar(u'a' + number % 26));
        number /= 26;
    }
    return text;
}

QString roman(int number) {
    static constexpr std::array<std::pair<int, const char*>, 13> kDigits{{{1000, "m"},
                                                                          {900, "cm"},
                                                                          {500, "d"},
                                                                          {400, "cd"},
                                                                          {100, "c"},
                                                                          {90, "xc"},
                                                                          {50, "l"},
                                                                          {40, "xl"},
                                                                          {10, "x"},
                                                                          {9, "ix"},
                                                                          {5, "v"},
                                                                          {4, "iv"},
                                                                          {1, "i"}}};
    QString text;
    // Greedy over the table from the largest value: 1994 takes m, cm, xc and iv, giving "mcmxciv".
    for (const auto& [value, digits] : kDigits) {
        for (; number >= value; number -= value) text += QLatin1StringView(digits);
    }
    return text;
}

}  // namespace

QString numberText(QTextListFormat::Style style, int number) {
    switch (style) {
        case QTextListFormat::ListLowerAlpha:
            if (number > 0) return letters(number);
            break;
        case QTextListFormat::ListUpperAlpha:
            if (number > 0) return letters(number).toUpper();
            break;
        case QTextListFormat::ListLowerRoman:
            // Zero, negatives and anything past 3999 break out to the decimal fallback, as zero
            // and negatives also do for the letter styles.
            if (number > 0 && number <= kMaxRoman) return roman(number);
            break;
        case QTextListFormat::ListUpperRoman:
            if (number > 0 && number <= kMaxRoman) return roman(number).toUpper();
            break;
        default:
            break;
    }
    return QString::number(number);
}

}  // namespace scrivora::rtf
