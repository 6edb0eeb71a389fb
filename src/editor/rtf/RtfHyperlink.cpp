#include "editor/rtf/RtfHyperlink.h"

#include <QStringList>

namespace scrivora::rtf {

namespace {

// Field arguments: words, or quoted text in which \\ and \" stand for \ and ".
QStringList fieldArguments(QStringView instruction) {
    QStringList arguments;
    qsizetype at = 0;
    while (at < instruction.size()) {
        if (instruction[at].isSpace()) {
            ++at;
            continue;
        }
        QString argument;
        const bool quoted = instruction[at] == u'"';
        if (quoted) ++at;
        while (at < instruction.size() && (quoted ? instruction[at] != u'"' : !instruction[at].isSpace())) {
            if (quoted && instruction[at] == u'\\' && at + 1 < instruction.size()) ++at;
            argument += instruction[at++];
        }
        ++at;
        arguments.append(argument);
    }
    return arguments;
}

}  // namespace

QString hyperlinkTarget(QStringView instruction) {
    const QStringList arguments = fieldArguments(instruction);
    if (arguments.isEmpty() || arguments.front().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0) return {};
    QString target;
    QString mark;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool takesValue = argument == u"\\l" || argument == u"\\o" || argument == u"\\t";
        if (takesValue && i + 1 < arguments.size()) {
            if (argument == u"\\l") mark = arguments[i + 1];
            ++i;
        } else if (!argument.startsWith(u'\\') && target.isEmpty()) {
            target = argument;
        }
    }
    QString href = mark.isEmpty() ? target : target + u'#' + mark;
    // No address holds control characters, and the writer leaves them out: two links apart only by
    // them would be one link once written and read back.
    href.removeIf([](QChar ch) { return ch.unicode() < 0x20; });
    return href;
}

QString hyperlinkInstruction(const QString& target) {
    QString escaped = target;
    escaped.replace(u'\\', u"\\\\"_qs).replace(u'"', u"\\\""_qs);
    return QStringLiteral("HYPERLINK \"%1\"").arg(escaped);
}

}  // namespace scrivora::rtf
