/*
 * Sorts the words in one left-to-right pass into value-option pairs, positional words and flags,
 * and throws a usage error at the first word that fits none; requirePositional then checks how
 * many positional words there were.
 */
#include "cli/CliArguments.h"

#include "cli/CliError.h"

namespace scrivora::cli {

CliArguments::CliArguments(const QStringList& words, const QSet<QString>& flags,
                           const QSet<QString>& valueOptions) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // Value options first: short ones such as "-o" do not begin with "--".
        if (valueOptions.contains(word)) {
            if (i + 1 >= words.size())
                throw CliError{UsageError, QStringLiteral("option %1 needs a value").arg(word)};
            // The value is taken verbatim, even if it begins with "--"; a repeated value option
            // keeps its last value.
            values_.insert(word, words[++i]);
        } else if (!word.startsWith(QLatin1String("--")) || word == QLatin1String("--")) {
            positional_ << word;
        } else if (flags.contains(word)) {
            flags_.insert(word);
        } else {
            throw CliError{UsageError, QStringLiteral("unknown option %1").arg(word)};
        }
    }
}

void CliArguments::requirePositional(int count, const QString& usage) const {
    if (positional_.size() != count) throw CliError{UsageError, QStringLiteral("usage: %1").arg(usage)};
}

}  // namespace scrivora::cli
