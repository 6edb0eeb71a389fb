// The script behind `make bench`: it runs the benchmark programs of a build folder and nothing else there.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Runner = QStringLiteral(SCRIVORA_TEST_DATA "/../../scripts/run-benchmarks");

// A benchmark that notes its name in `log` and ends with `exitCode`.
void writeBenchmark(const QString& fileName, const QString& log, int exitCode) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho \"$(basename \"$0\")\" >> \"%1\"\nexit %2\n")
                   .arg(log)
                   .arg(exitCode)
                   .toUtf8());
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList lines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

class BenchmarkRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnlyTheBenchmarkPrograms_data();
    void runsOnlyTheBenchmarkPrograms();
};

void BenchmarkRunnerTest::runsOnlyTheBenchmarkPrograms_data() {
    QTest::addColumn<int>("secondExitCode");
    QTest::addColumn<QStringList>("ran");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("all pass") << 0 << QStringList{"bench_a", "bench_b", "bench_d"} << 0;
    QTest::newRow("a failing one stops the run") << 3 << QStringList{"bench_a", "bench_b"} << 3;
}

// The generated bench_*_autogen folders and files that are not programs match the name too; the last
// name in the folder is such a folder, so nothing after the programs may decide the outcome.
void BenchmarkRunnerTest::runsOnlyTheBenchmarkPrograms() {
    QFETCH(int, secondExitCode);
    QFETCH(QStringList, ran);
    QFETCH(int, exitCode);
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("log"));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("bench/bench_a_autogen"))));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("bench/bench_z_autogen"))));
    writeBenchmark(folder.filePath(QStringLiteral("bench/bench_a")), log, 0);
    writeBenchmark(folder.filePath(QStringLiteral("bench/bench_b")), log, secondExitCode);
    writeBenchmark(folder.filePath(QStringLiteral("bench/bench_d")), log, 0);
    QFile notAProgram(folder.filePath(QStringLiteral("bench/bench_c.txt")));
    QVERIFY(notAProgram.open(QIODevice::WriteOnly));
    notAProgram.close();

    QProcess runner;
    runner.start(QStringLiteral("sh"), {Runner, folder.filePath(QStringLiteral("bench"))});
    QVERIFY(runner.waitForFinished(30000));

    QCOMPARE(lines(log), ran);
    QCOMPARE(runner.exitCode(), exitCode);
    QVERIFY2(!runner.readAllStandardError().contains("Permission denied"), "a folder was run");
}

QTEST_MAIN(BenchmarkRunnerTest)
#include "tst_benchmarkrunner.moc"
