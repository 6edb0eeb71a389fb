#include "editor/rtf/RtfHyperlink.h"

#include "rtf/RtfFragments.h"

#include <QList>

namespace scrivora::rtf {

namespace {

// One argument of a field instruction; a switch (\l) is never quoted, a path may start with \\.
struct FieldArgument {
    QString text;
    bool quoted = false;

    bool isSwitch() const { return !quoted && text.startsWith(u'\\'); }
};

// Field arguments: words, or quoted text in which \\ and \" stand for \ and ". Any other backslash is
// itself, as paths hold them (C:\dir\f.txt, \\srv\share written as the link commands escape them);
// so is one before the instruction's last quote, which closes a path that ends in a backslash.
QList<FieldArgument> fieldArguments(QStringView instruction) {
    const qsizetype lastQuote = instruction.lastIndexOf(u'"');
    QList<FieldArgument> arguments;
    qsizetype at = 0;
    while (at < instruction.size()) {
        if (instruction[at].isSpace()) {
            ++at;
            continue;
        }
        FieldArgument argument;
        argument.quoted = instruction[at] == u'"';
        if (argument.quoted) ++at;
        while (at < instruction.size() &&
               (argument.quoted ? instruction[at] != u'"' : !instruction[at].isSpace())) {
            if (argument.quoted && instruction[at] == u'\\' && at + 1 < instruction.size()) {
                const QChar next = instruction[at + 1];
                if (next == u'\\' || (next == u'"' && at + 1 != lastQuote)) ++at;
            }
            argument.text += instruction[at++];
        }
        ++at;
        arguments.append(argument);
    }
    return arguments;
}

}  // namespace

QString hyperlinkTarget(QStringView instruction) {
    const QList<FieldArgument> arguments = fieldArguments(instruction);
    if (arguments.isEmpty() || arguments.front().text.compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString target;
    QString mark;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const FieldArgument& argument = arguments[i];
        const bool takesValue =
            argument.isSwitch() && (argument.text == u"\\l" || argument.text == u"\\o" || argument.text == u"\\t");
        if (takesValue && i + 1 < arguments.size()) {
            if (argument.text == u"\\l") mark = arguments[i + 1].text;
            ++i;
        } else if (!argument.isSwitch() && target.isEmpty()) {
            target = argument.text;
        }
    }
    QString href = mark.isEmpty() ? target : target + u'#' + mark;
    // No address holds control characters, and the writer leaves them out: two links apart only by
    // them would be one link once written and read back.
    href.removeIf([](QChar ch) { return ch.unicode() < 0x20; });
    return href;
}

// In the form the hyperlink command writes, so that storing a record keeps its links as they were.
QString hyperlinkInstruction(const QString& target) {
    return QStringLiteral("HYPERLINK \"%1\"").arg(hyperlinkArgument(target));
}

}  // namespace scrivora::rtf
