// Real RTF from other writers (Word, WordPad, TextEdit, LibreOffice, Outlook and others), as a record
// holds it: its words as LibreOffice, an independent reader, reads them, and the same words again once
// the editor has inserted and stored it. The files lie beside the project (../shared/corpus/rtf), not
// in it; LibreOffice's readings are kept in the build folder between runs.
#include "document/RecordText.h"
#include "editor/rtf/RecordRtf.h"
#include "rtf/rtf_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <optional>
#include <vector>

using namespace scrivora::rtf;

namespace {

constexpr double kSameWords = 0.95;
// LibreOffice reads the whole corpus in well under a minute; one file that hangs it must not hang us.
constexpr int kConversionTimeoutMs = 15 * 60 * 1000;

// Runs of letters, digits and marks: punctuation and the glyph a reader draws for a bullet are not
// words, and neither is a character a reader shows for one it cannot read. (Not a regular expression:
// one broken surrogate pair would make it match nothing.)
QStringList words(const QString& text) {
    QStringList found;
    QString word;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const bool inWord = QChar::isLetterOrNumber(code) || QChar::isMark(code);
        if (inWord) {
            word += QString::fromUcs4(&code, 1);
        } else if (!word.isEmpty()) {
            found.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty()) found.append(word);
    return found;
}

// The length of the longest sequence of words that both lists hold in order: Hyyrö's bit-vector
// algorithm, 64 words of `a` at a time, fast enough for the corpus's longest files.
qsizetype commonWords(const QStringList& a, const QStringList& b) {
    const qsizetype blocks = (a.size() + 63) / 64;
    QHash<QString, std::vector<quint64>> places;
    for (qsizetype i = 0; i < a.size(); ++i) {
        std::vector<quint64>& mask = places[a[i]];
        if (mask.empty()) mask.assign(blocks, 0);
        mask[i / 64] |= quint64(1) << (i % 64);
    }
    std::vector<quint64> v(blocks, ~quint64(0));
    for (const QString& word : b) {
        const auto found = places.constFind(word);
        if (found == places.constEnd()) continue;
        // v = (v + u) | (v - u) with u = v & mask, over numbers of `blocks` digits.
        bool carry = false;
        bool borrow = false;
        for (qsizetype k = 0; k < blocks; ++k) {
            const quint64 u = v[k] & (*found)[k];
            const quint64 sum = v[k] + u;
            const quint64 carried = sum + carry;
            const quint64 difference = v[k] - u;
            const quint64 borrowed = difference - borrow;
            const bool nextCarry = sum < v[k] || carried < sum;
            const bool nextBorrow = v[k] < u || difference < quint64(borrow);
            v[k] = carried | borrowed;
            carry = nextCarry;
            borrow = nextBorrow;
        }
    }
    qsizetype ones = 0;
    for (qsizetype i = 0; i < a.size(); ++i) ones += (v[i / 64] >> (i % 64)) & 1;
    return a.size() - ones;
}

double similarity(const QStringList& a, const QStringList& b) {
    if (a.isEmpty() && b.isEmpty()) return 1.0;
    return 2.0 * double(commonWords(a, b)) / double(a.size() + b.size());
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a record holds of the file's bytes, read back as `cat` reads it.
QString recordText(const QByteArray& rtf) {
    return plainText(scrivora::recordBytes(scrivora::storedRecordText(rtf)));
}

// File name -> why it reads otherwise, from the test data: `reader` is "libreoffice" for a reading
// that differs from LibreOffice's, "editor" for words that change through the editor.
QHash<QString, QString> knownDifferences(const QString& reader) {
    QHash<QString, QString> known;
    const QString list = QString::fromUtf8(testing::rtfFixture(u"corpus_known_differences.txt"_qs));
    for (const QString& line : list.split(u'\n')) {
        if (line.startsWith(u'#') || line.count(u'|') < 2 || line.section(u'|', 0, 0).trimmed() != reader)
            continue;
        known.insert(line.section(u'|', 1, 1).trimmed(), line.section(u'|', 2).trimmed());
    }
    return known;
}

// Fails on files that read otherwise and are not known to; warns of known ones that no longer do.
void reportDifferences(const QHash<QString, double>& shares, const QHash<QString, QString>& known,
                       const char* what) {
    QStringList faults;
    for (auto it = shares.cbegin(); it != shares.cend(); ++it) {
        if (it.value() >= kSameWords && known.contains(it.key()))
            qWarning("%s no longer differs (%s)", qPrintable(it.key()), what);
        if (it.value() < kSameWords && !known.contains(it.key()))
            faults.append(u"%1 (%2)"_qs.arg(it.key()).arg(it.value(), 0, 'f', 3));
    }
    faults.sort();
    QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(what) + u": "_qs + faults.join(u", "_qs)));
}

}  // namespace

class TestRtfCorpus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAsLibreOfficeDoes();
    void keepsItsWordsThroughTheEditor();

private:
    QString cached(const QString& file) const;
    QString failedMark(const QString& file) const;
    bool convertMissing();
    bool convert(const QStringList& files);
    std::optional<QString> reading(const QString& file) const;

    QDir corpus_{QStringLiteral(SCRIVORA_RTF_CORPUS)};
    QDir cache_{QStringLiteral(SCRIVORA_RTF_CORPUS_CACHE)};
    QStringList files_;
};

void TestRtfCorpus::initTestCase() {
    if (!corpus_.exists())
        QSKIP(qPrintable(u"the RTF corpus is not at %1 (it lies beside the project's source tree)"_qs.arg(
            corpus_.path())));
    files_ = corpus_.entryList({u"*.rtf"_qs}, QDir::Files, QDir::Name);
    QVERIFY(!files_.isEmpty());
}

QString TestRtfCorpus::cached(const QString& file) const {
    return cache_.filePath(QFileInfo(file).completeBaseName() + u".txt"_qs);
}

// LibreOffice wrote nothing for the file: it could not load it.
QString TestRtfCorpus::failedMark(const QString& file) const {
    return cache_.filePath(QFileInfo(file).completeBaseName() + u".failed"_qs);
}

// A reading is kept until the file changes.
std::optional<QString> TestRtfCorpus::reading(const QString& file) const {
    const QFileInfo source(corpus_.filePath(file));
    const QFileInfo text(cached(file));
    if (!text.exists() || text.lastModified() < source.lastModified()) return std::nullopt;
    QString read = QString::fromUtf8(fileBytes(text.filePath()));
    if (read.startsWith(QChar(0xFEFF))) read.remove(0, 1);
    return read;
}

// LibreOffice starts slowly, so it reads every file in one run. It reads them in the order given and
// may stop (crash) between two: the first file without a reading after the last one read is tried once
// more at the head of another run; the ones before it it could not load.
bool TestRtfCorpus::convertMissing() {
    QStringList missing;
    for (const QString& file : files_) {
        const QFileInfo source(corpus_.filePath(file));
        const QFileInfo failed(failedMark(file));
        const bool markedFailed = failed.exists() && failed.lastModified() >= source.lastModified();
        if (!reading(file) && !markedFailed) missing.append(file);
    }
    QSet<QString> retried;
    while (!missing.isEmpty()) {
        if (!convert(missing)) return false;
        qsizetype lastRead = -1;
        for (qsizetype i = 0; i < missing.size(); ++i)
            if (reading(missing[i])) lastRead = i;
        qsizetype next = std::min(lastRead + 1, missing.size());
        if (next < missing.size() && !retried.contains(missing[next])) {
            retried.insert(missing[next]);
        } else {
            next = std::min(next + 1, missing.size());
        }
        for (qsizetype i = 0; i < next; ++i) {
            QFile mark(failedMark(missing[i]));
            if (!reading(missing[i]) && !mark.open(QIODevice::WriteOnly)) return false;
        }
        missing = missing.mid(next);
    }
    return true;
}

// With a profile of its own in the build folder, so that it neither meets the user's nor a running
// LibreOffice.
bool TestRtfCorpus::convert(const QStringList& files) {
    QStringList arguments{
        u"--headless"_qs,
        u"-env:UserInstallation="_qs + QUrl::fromLocalFile(cache_.filePath(u"profile"_qs)).toString(),
        u"--convert-to"_qs,
        u"txt:Text (encoded):UTF8"_qs,
        u"--outdir"_qs,
        cache_.path()};
    for (const QString& file : files) arguments.append(corpus_.filePath(file));
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    soffice.setStandardOutputFile(QProcess::nullDevice());
    soffice.start(QStandardPaths::findExecutable(u"soffice"_qs), arguments);
    if (soffice.waitForFinished(kConversionTimeoutMs)) return true;
    soffice.kill();
    soffice.waitForFinished();
    return false;
}

void TestRtfCorpus::readsAsLibreOfficeDoes() {
    if (QStandardPaths::findExecutable(u"soffice"_qs).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: there is no other reading to compare with");
    QVERIFY(cache_.mkpath(u"."_qs));
    QVERIFY2(convertMissing(), "LibreOffice did not finish reading the corpus");
    int unread = 0;
    int empty = 0;
    QHash<QString, double> shares;
    for (const QString& file : files_) {
        const std::optional<QString> theirs = reading(file);
        if (!theirs) {
            ++unread;
            continue;
        }
        const QStringList expected = words(*theirs);
        if (expected.isEmpty()) {
            ++empty;
            continue;
        }
        shares.insert(file, similarity(expected, words(recordText(fileBytes(corpus_.filePath(file))))));
    }
    const auto same =
        std::count_if(shares.cbegin(), shares.cend(), [](double share) { return share >= kSameWords; });
    qInfo(
        "%d of %d files read as LibreOffice reads them (%.1f%%); LibreOffice reads %d as empty and "
        "could not load %d",
        int(same), int(shares.size()), 100.0 * same / std::max<qsizetype>(shares.size(), 1), empty, unread);
    reportDifferences(shares, knownDifferences(u"libreoffice"_qs), "read otherwise than LibreOffice");
}

// As "Insert from file" puts it into a record after what the record holds, stored and read again.
void TestRtfCorpus::keepsItsWordsThroughTheEditor() {
    QHash<QString, double> shares;
    qint64 slowest = 0;
    QString slowestFile;
    for (const QString& file : files_) {
        const QByteArray rtf = fileBytes(corpus_.filePath(file));
        QElapsedTimer timer;
        timer.start();
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(u"before"_qs);
        cursor.insertBlock();
        cursor.insertBlock();
        insertRecordText(cursor, rtf);
        const QByteArray stored = saveRecordText(document);
        if (const qint64 took = timer.elapsed(); took > slowest) {
            slowest = took;
            slowestFile = file;
        }
        const QStringList expected = QStringList{u"before"_qs} + words(recordText(rtf));
        shares.insert(file, similarity(expected, words(recordText(stored))));
    }
    qInfo("slowest: %s, %lld ms", qPrintable(slowestFile), slowest);
    reportDifferences(shares, knownDifferences(u"editor"_qs), "words changed through the editor");
}

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
