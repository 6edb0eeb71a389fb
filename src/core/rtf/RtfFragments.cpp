#include "rtf/RtfFragments.h"

#include <QFile>

namespace scrivora::rtf {

namespace {

// Characters outside ASCII as \uN with '?' for readers without Unicode; braces escaped. Backslashes
// are left as they are: the caller has already escaped them.
QByteArray rtfSafe(const QString& text) {
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'{' || code == u'}') {
            out += '\\';
            out += char(code);
        } else if (code < 0x20 || code > 0x7E) {
            out += "\\u" + QByteArray::number(qint16(code)) + '?';
        } else {
            out += char(code);
        }
    }
    return out;
}

// The URL in URL form (EscapeRTFBackslashes), which the field's reader takes back as it was.
QString fieldTarget(const QString& url) {
    return EscapeRTFBackslashes(hyperlinkArgument(url), EscapeForm::Text);
}

}  // namespace

QString EscapeRTFBackslashes(const QString& text, EscapeForm form) {
    if (form == EscapeForm::Text) return QString(text).replace(u'\\', QStringLiteral("\\\\"));
    QString escaped;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != u'\\') {
            escaped += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == u'\\') {
            escaped += QString(8, u'\\');
            ++at;
        } else {
            escaped += QStringLiteral("\\\\");
        }
    }
    return escaped;
}

// There \\ is \, \" is a quote and any other backslash is itself. A pair of backslashes goes in as
// four, a single one as itself; a quote, which would end the argument, goes in as \" after the
// backslashes before it, each then written as \\.
QString hyperlinkArgument(const QString& url) {
    QString argument;
    const QStringList pieces = url.split(u'"');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        argument += QString(piece).replace(QStringLiteral("\\\\"), QString(4, u'\\'));
        if (i + 1 == pieces.size()) break;
        qsizetype run = 0;
        while (run < piece.size() && piece[piece.size() - 1 - run] == u'\\') ++run;
        const qsizetype written = run / 2 * 4 + run % 2;
        argument += QString(2 * run + 1 - written, u'\\') + u'"';
    }
    return argument;
}

QString FileNameToURL(const QString& path) {
    QString url;
    for (const QChar ch : path) {
        if (ch == u' ' || ch == u'%' || ch == u'|' || ch == u'#' || ch == u'?')
            url += u'%' + QString::number(ch.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            url += ch;
    }
    return (path.startsWith(u'/') ? QStringLiteral("file://") : QStringLiteral("file:///")) + url;
}

QString tableResourceName(int columns) {
    return QStringLiteral("rtf_table_%1_%2").arg(columns).arg(TableRows);
}

QByteArray tableFragment(const QString& resourceName) {
    QFile resource(QStringLiteral(":/tables/") + resourceName);
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return resource.readAll();
}

QByteArray hyperlinkField(const QString& url, const QString& displayText) {
    return "{\\colortbl ;\\red0\\green0\\blue255;}{\\fonttbl}{\\field{\\*\\fldinst{HYPERLINK \"" +
           rtfSafe(fieldTarget(url)) + "\"}}{\\fldrslt{\\ul\\cf1 " +
           rtfSafe(EscapeRTFBackslashes(displayText, EscapeForm::Text)) + "\\cf0\\ul0}}}";
}

QByteArray fragmentDocument(const QByteArray& fragment) {
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0 " + fragment + "}";
}

}  // namespace scrivora::rtf
