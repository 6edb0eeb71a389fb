/*
 * Turns a TConfig into the settings file's bytes and reads such bytes back into one. Writing emits
 * the four properties in a fixed order, one per line, leaving out empty text. Reading decodes the
 * bytes and then scans the part between the tags by plain string searches rather than an XML
 * parser. Every failure is thrown as SettingsError, and whatever was assigned before it stays in
 * the config.
 */
#include "settings/SettingsFile.h"

#include "codepage/CodePage.h"

#include <QStringDecoder>
#include <QStringList>

namespace scrivora {

namespace {

const QString OpenTag = QStringLiteral("<TConfig>");
const QString CloseTag = QStringLiteral("</TConfig>");
// Only fail() puts this in front of its text; the value errors of integerValue and booleanValue
// are thrown without it.
const QString ReaderPrefix = QStringLiteral("XMLSerializerException\r\n\r\n");

// Only the two angle brackets are replaced, and unescaped reverses just those two: "a<b" is
// written as "a&lt;b" and read back as "a<b".
QString escaped(QString value) {
    return value.replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

QString unescaped(QString value) {
    return value.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
}

void appendProperty(QString& text, const QString& name, const QString& value) {
    // Only text properties can be left out, since QString::number and booleanText never return an
    // empty string.
    if (value.isEmpty()) return;
    // For FontName "Tahoma" this appends CR LF, a tab and "<FontName>Tahoma</FontName>".
    text += QStringLiteral("\r\n\t<%1>%2</%1>").arg(name, escaped(value));
}

QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

[[noreturn]] void fail(const QString& text) {
    throw SettingsError(ReaderPrefix + text);
}

int integerValue(const QString& text) {
    bool ok = false;
    // Surrounding spaces are dropped first, so " 12 " reads as 12, while "12px" throws.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) throw SettingsError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// Other letter cases are accepted too: a hand-edited "true" means what it says.
bool booleanValue(const QString& text) {
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
    throw SettingsError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

// The match is case-sensitive, so "fontname" is an unknown property.
bool isProperty(const QString& name) {
    static const QStringList names{QStringLiteral("FontName"), QStringLiteral("FontSize"),
                                   QStringLiteral("Language"), QStringLiteral("OSLanguage")};
    return names.contains(name);
}

void assignProperty(TConfig& config, const QString& name, const QString& value) {
    // The last branch is OSLanguage, because readSettingsText rejects every other name through
    // isProperty before calling this.
    if (name == QLatin1String("FontName"))
        config.CurrentFontName = value;
    else if (name == QLatin1String("FontSize"))
        config.CurrentFontSize = integerValue(value);
    else if (name == QLatin1String("Language"))
        config.CurrentLanguage = value;
    else
        config.DefaultOSLanguage = booleanValue(value);
}

// Skips every character whose code is below 34, which includes tabs, line breaks and spaces.
qsizetype skipControlCharacters(const QString& text, qsizetype position) {
    while (position < text.size() && text.at(position).unicode() < 34) ++position;
    return position;
}

}  // namespace

SettingsError::SettingsError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}

QByteArray settingsFileBytes(const TConfig& config) {
    // With the open tag, four properties and the close tag, the text has seven CR LF-separated
    // lines when no property is empty.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + OpenTag;
    appendProperty(text, QStringLiteral("FontName"), config.CurrentFontName);
    appendProperty(text, QStringLiteral("FontSize"), QString::number(config.CurrentFontSize));
    appendProperty(text, QStringLiteral("Language"), config.CurrentLanguage);
    appendProperty(text, QStringLiteral("OSLanguage"), booleanText(config.DefaultOSLanguage));
    text += QStringLiteral("\r\n") + CloseTag;
    return text.toUtf8();
}

QString decodeSettingsBytes(QByteArrayView bytes) {
    // Stateless, so any invalid or unfinished sequence anywhere sets hasError and the whole buffer
    // goes to Windows-1251.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return CodePage::windows1251().decode(bytes);
}

void readSettingsText(const QString& text, TConfig& config) {
    const qsizetype start = text.indexOf(OpenTag);
    if (start < 0) fail(QStringLiteral("Open tag not found: <TConfig>"));
    // The close tag is searched only after the open tag, so an earlier "</TConfig>" does not
    // count.
    const qsizetype end = text.indexOf(CloseTag, start + OpenTag.size());
    if (end < 0) fail(QStringLiteral("Close tag not found: </TConfig>"));
    qsizetype position = skipControlCharacters(text, start + OpenTag.size());
    while (position < end) {
        const qsizetype opening = text.indexOf(QLatin1Char('<'), position);
        // Text between properties that holds no "<" is passed over, and reaching the close tag
        // ends the loop.
        if (opening < 0 || opening >= end) break;
        const qsizetype nameEnd = text.indexOf(QLatin1Char('>'), opening);
        // A "<" with no ">" after it ends reading without an error.
        if (nameEnd < 0) break;
        // The name is everything between the brackets, so "<FontName x>" gives "FontName x" and
        // fails as an unknown property.
        const QString name = text.mid(opening + 1, nameEnd - opening - 1);
        const QString closing = QStringLiteral("</%1>").arg(name);
        const qsizetype closingAt = text.indexOf(closing, nameEnd + 1);
        // An unknown name is reported before a missing close tag for it.
        if (!isProperty(name)) fail(QStringLiteral("Unknown property: %1").arg(name));
        if (closingAt < 0) fail(QStringLiteral("Close tag not found: %1").arg(closing));
        // Each assignment happens at once, so a repeated property overwrites the earlier value,
        // and a throw later on keeps what was set.
        assignProperty(config, name, unescaped(text.mid(nameEnd + 1, closingAt - nameEnd - 1)));
        position = skipControlCharacters(text, closingAt + closing.size());
    }
}

void readSettingsBytes(QByteArrayView bytes, TConfig& config) {
    // Decoding picks UTF-8 or Windows-1251 before any tag is searched.
    readSettingsText(decodeSettingsBytes(bytes), config);
}

}  // namespace scrivora
