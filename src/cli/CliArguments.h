#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <QHash>

namespace scrivora::cli {

// The words after the command name: positional arguments, "--flag" switches and "--option VALUE" pairs.
class CliArguments {
public:
    // `valueOptions` take the next word as their value; every other "--word" is a flag.
    // Throws CliError(UsageError) for an option that is neither allowed flag nor value option.
    CliArguments(const QStringList& words, const QSet<QString>& flags, const QSet<QString>& valueOptions);

    const QStringList& positional() const { return positional_; }
    bool has(const QString& flag) const { return flags_.contains(flag) || values_.contains(flag); }
    QString value(const QString& option) const { return values_.value(option); }
    // Throws CliError(UsageError) unless exactly `count` positional arguments were given.
    void requirePositional(int count, const QString& usage) const;

private:
    QStringList positional_;
    QSet<QString> flags_;
    QHash<QString, QString> values_;
};

}  // namespace scrivora::cli
