// Hostile documents, generated here: a million nodes, 200,000 levels, 10 MB titles, every XML escape,
// invalid UTF-8 and decompression bombs, through the core readers, the window's tree and scrivora-cli
// (its listings, and the diff, textconv and merge that git runs on every version of a document),
// each within a bound of processor time (the machine may be shared, so wall time says little) and, for
// the tool, of memory.
#include "app/document_files_fixture.h"
#include "core/hostile_documents_fixture.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "document/NodeList.h"
#include "document/XmlDocument.h"
#include "records/RecordTree.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

using namespace scrivora;

namespace {

// Processor seconds: generous for a sanitizer build, yet far below what a cost quadratic in depth or size
// needs. Bombs are measured by inflating up to the limit, about 4 s for a gigabyte here.
constexpr double kSecondsPerStep = 30;
constexpr double kSecondsPerBomb = 15;
// The largest of these documents needs a few hundred megabytes; a listing built whole needs gigabytes.
constexpr long kToolMemoryKiB = 1024 * 1024;

struct Run {
    int exitCode;
    QByteArray out;
    QByteArray err;
    double seconds;  // of processor time
};

double seconds(const timeval& time) {
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

double processorSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs scrivora-cli; with `discardOutput` its standard output goes to the null device (a deep tree's
// listing is tens of gigabytes of indentation).
Run runTool(const QStringList& arguments, bool discardOutput, const QByteArray& inflateLimit = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!inflateLimit.isEmpty()) environment.insert(InflateLimitVariable, inflateLimit);
    process.setProcessEnvironment(environment);
    if (discardOutput) process.setStandardOutputFile(QProcess::nullDevice());
    const double before = processorSeconds(RUSAGE_CHILDREN);
    process.start(SCRIVORA_CLI_PATH, arguments);
    process.waitForFinished(-1);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError(),
            processorSeconds(RUSAGE_CHILDREN) - before};
}

// The most memory any finished child of this test held.
long largestChildKiB() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

long ownPeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray repeated(const QByteArray& unit, qsizetype bytes) {
    return unit.repeated(bytes / unit.size());
}

}  // namespace

class TestHostileDocuments : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // First of all, while this process has held little: its peak then measures the refusal alone.
    void coreRefusesBombWithFlatMemory() {
        const QByteArray bomb = testing::zeroBomb(DefaultInflateLimit / 258 + 1000);
        const long before = ownPeakKiB();
        const double started = processorSeconds(RUSAGE_SELF);
        try {
            DecompressStream(bomb);
            QFAIL("a bomb was inflated");
        } catch (const DocumentError& error) {
            QCOMPARE(error.kind(), DocumentError::Kind::TooLarge);
        }
        const double spent = processorSeconds(RUSAGE_SELF) - started;
        QVERIFY2(spent < kSecondsPerBomb, qPrintable(QString::number(spent)));
        // What is kept before the stream is measured, not the gigabyte it inflates to.
        QVERIFY2(ownPeakKiB() - before < 400 * 1024, qPrintable(QString::number(ownPeakKiB() - before)));
    }

    // A real bomb against the default limit: refused by the tool quickly and without its gigabyte, before
    // the large documents below raise the children's peak.
    void toolRefusesBombAtDefaultLimit() {
        const qint64 copies = (DefaultInflateLimit / 258) + 1000;
        const QString file = testing::writeFileBytes(dir_.filePath("bomb.scv"), testing::zeroBomb(copies));
        const Run check = runTool({"check", file}, false);
        QCOMPARE(check.exitCode, 2);
        QVERIFY2(check.err.contains("more than 1 GiB") && check.err.contains(InflateLimitVariable),
                 check.err.constData());
        QVERIFY2(check.seconds < kSecondsPerBomb, qPrintable(QString::number(check.seconds)));
        QVERIFY2(largestChildKiB() < 512 * 1024, qPrintable(QString::number(largestChildKiB())));
    }

    void toolHonoursInflateLimitSetting() {
        const QString file =
            testing::writeDocument(dir_.filePath("wide.scv"), testing::wideDocumentXml(100000));
        const Run refused = runTool({"check", file}, false, "1M");
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("more than 1 MiB"), refused.err.constData());
        QCOMPARE(runTool({"check", file}, false, "64M").exitCode, 0);
    }

    void survivesEveryReader_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("nodes");
        QTest::newRow("1,000,000 nodes") << testing::wideDocumentXml(999999) << 1000000;
        QTest::newRow("200,000 levels") << testing::deepDocumentXml(200000) << 200000;
        QTest::newRow("10 MB title") << testing::titledDocumentXml(repeated("Я", 10 << 20)) << 2;
        QTest::newRow("every XML escape")
            << testing::titledDocumentXml(
                   "&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#1071;&#x1F600;&#9;&#10;&#13;"
                   "&unknown;&#0;&#xFFFFFFFF;&#;&#x;&amp")
            << 2;
        QTest::newRow("invalid UTF-8")
            << testing::titledDocumentXml("\xFF\xFE\xC3\x28\xE2\x82\xED\xA0\x80\xF8\x88\x80\x80\x80\xC0\xAF")
            << 2;
    }
    void survivesEveryReader() {
        QFETCH(QByteArray, xml);
        QFETCH(int, nodes);
        const QString file = testing::writeDocument(dir_.filePath("hostile.scv"), xml);
        xml.clear();

        double started = processorSeconds(RUSAGE_SELF);
        XmlDocument document;
        loadDocumentContent(document, readDocumentFile(file).content, nullptr);
        QCOMPARE(buildNodeList(document.documentElement()).size(), size_t(nodes));
        const QByteArray saved = document.xmlText();
        XmlDocument reread;
        reread.parse(saved);
        QVERIFY(reread.xmlText() == saved);
        QVERIFY2(processorSeconds(RUSAGE_SELF) - started < kSecondsPerStep, "reading");

        started = processorSeconds(RUSAGE_SELF);
        {
            RecordTree tree;
            tree.BuildTreeFromXml(document, [](int) {});
            QCOMPARE(tree.topLevelItemCount(), 1);
        }
        QVERIFY2(processorSeconds(RUSAGE_SELF) - started < kSecondsPerStep, "the window's tree");

        const Run check = runTool({"check", file}, false);
        QCOMPARE(check.exitCode, 0);
        QVERIFY(check.err.isEmpty());
        QVERIFY(check.seconds < kSecondsPerStep);
        QVERIFY2(check.out.contains(QByteArray::number(nodes) + " nodes"), check.out.constData());
        const QString merged = dir_.filePath("merged.scv");
        for (const QStringList& arguments :
             {QStringList{"tree", file}, QStringList{"tree", file, "--tsv"}, QStringList{"textconv", file},
              QStringList{"diff", file, file}, QStringList{"merge", file, file, file, "-o", merged}}) {
            const Run run = runTool(arguments, true);
            QCOMPARE(run.exitCode, 0);
            QVERIFY2(run.seconds < kSecondsPerStep, qPrintable(arguments.join(' ')));
        }
        QVERIFY2(largestChildKiB() < kToolMemoryKiB, qPrintable(QString::number(largestChildKiB())));
    }
};

QTEST_MAIN(TestHostileDocuments)
#include "tst_hostiledocuments.moc"
