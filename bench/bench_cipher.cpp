// The document cipher three ways, each against a baseline timed in the same run:
// - enciphering against Botan's Blowfish at one block call per byte, which is what 8-bit cipher
//   feedback costs when every byte waits for the one before it;
// - deciphering per core against the table-load floor: a loop of as many independent S-box loads per
//   byte as the rounds make (16 rounds of four, 18 P words), which no way of writing the rounds beats;
// - `scrivora-cli check` of the large document encrypted against the same document plain, and the peak
//   memory of `scrivora-cli encrypt` against the size of the document's XML.
// SCRIVORA_BENCH_RECORDS sets the document's size (10,000 records unless told); SCRIVORA_BENCH_KEEP names a
// folder that keeps the plain and the encrypted document and the password file.
#include "support/document_builder_fixture.h"

#include "crypto/Cfb8.h"
#include "crypto/CipherKey.h"
#include "document/Compression.h"
#include "document/SafeFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <botan/block_cipher.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace scrivora;

namespace {

constexpr qsizetype kBytes = qsizetype{8} << 20;
constexpr int kRuns = 3;
constexpr int kTableLoadsPerByte = 16 * 4 + 18;

double threadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The best of a few runs: the machine is shared, and the fastest run is the least disturbed one. Work
// on this thread alone is timed by this thread's processor time, which other programs on the machine
// do not inflate; work spread over threads by the clock on the wall.
double bestSeconds(const std::function<void()>& work, double (*clock)() = threadProcessorSeconds,
                   int runs = kRuns) {
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        const double start = clock();
        work();
        const double elapsed = clock() - start;
        if (run == 0 || elapsed < best) best = elapsed;
    }
    return best;
}

double megabytesPerSecond(double seconds) {
    return static_cast<double>(kBytes) / 1e6 / seconds;
}

// One block call per byte, each on the previous output, as the encipher loop does.
std::uint8_t blockPerByte(const CipherKey& key) {
    const auto cipher = Botan::BlockCipher::create_or_throw("Blowfish");
    cipher->set_key(key.data(), CipherKey::kSize);
    std::uint8_t block[8] = {};
    for (qsizetype i = 0; i < kBytes; ++i) cipher->encrypt(block, block);
    return block[0];
}

// Table loads and nothing else: per byte, the 82 loads of a block's rounds and P words from a 4 KiB
// table (nine words of places and eight loads from each, and one more), each at a place taken from a byte of
// a word loaded beforehand, so that no load waits on another and each costs the least arithmetic a round can
// give it. Deciphering shares each P word between the blocks it works on side by side, so it may come out
// above this.
std::uint32_t tableLoadFloor(const std::array<std::uint32_t, 1024>& table,
                             const std::array<std::uint64_t, 1024>& places) {
    std::uint32_t sum[4] = {};
    for (qsizetype i = 0; i < kBytes; ++i) {
#pragma GCC unroll 16
        for (std::size_t word = 0; word < 9; ++word) {
            const std::uint64_t w = places[(static_cast<std::size_t>(i) * 9 + word) & 1023];
#pragma GCC unroll 8
            for (int b = 0; b < 8; ++b) sum[b & 3] += table[((w >> (8 * b)) & 0xFF) + 256 * (b & 3)];
        }
        sum[0] += table[i & 1023];
    }
    return sum[0] ^ sum[1] ^ sum[2] ^ sum[3];
}

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

void report(const char* what, double seconds, double baselineSeconds) {
    std::printf("%-38s %8.2f MB/s   %5.2fx baseline\n", what, megabytesPerSecond(seconds),
                baselineSeconds / seconds);
}

void cipherThroughput() {
    const QByteArray plain = randomBytes(kBytes);
    const CipherKey key(u"benchmark password");
    std::uint8_t sink = 0;
    QByteArray encrypted;
    QByteArray oneCore;
    QByteArray twoCores;
    std::array<std::uint32_t, 1024> table{};
    std::array<std::uint64_t, 1024> places{};
    QRandomGenerator generator(7);
    generator.fillRange(table.data(), table.size());
    generator.fillRange(reinterpret_cast<quint32*>(places.data()), places.size() * 2);

    const double baseline = bestSeconds([&] { sink ^= blockPerByte(key); });
    const double floor =
        bestSeconds([&] { sink ^= static_cast<std::uint8_t>(tableLoadFloor(table, places)); });
    const double encipher = bestSeconds([&] { encrypted = cfb8::encipher(key, plain); });
    const double decipherOne = bestSeconds([&] { oneCore = cfb8::decipher(key, encrypted, 1); });
    const double decipherOneWall =
        bestSeconds([&] { oneCore = cfb8::decipher(key, encrypted, 1); }, wallSeconds);
    const double decipherTwo =
        bestSeconds([&] { twoCores = cfb8::decipher(key, encrypted, 2); }, wallSeconds);

    std::printf("Cipher on %lld MiB, best of %d runs\n", static_cast<long long>(kBytes >> 20), kRuns);
    report("Blowfish, one block call per byte", baseline, baseline);
    report("CFB-8 encipher, inlined rounds", encipher, baseline);
    std::printf("%-38s %8.2f MB/s   (%d loads a byte)\n", "table-load floor, 1 core",
                megabytesPerSecond(floor), kTableLoadsPerByte);
    report("CFB-8 decipher per core vs the floor", decipherOne, floor);
    report("decipher, 2 cores vs 1, wall time", decipherTwo, decipherOneWall);
    const bool same = oneCore == plain && twoCores == plain;
    std::printf("round trip %s (checksum %u)\n", same ? "matches" : "DIFFERS", static_cast<unsigned>(sink));
}

struct Run {
    double wall = 0;
    double processor = 0;
    double peakBytes = 0;
    bool ok = false;
};

// Runs the command-line tool with `arguments` and waits for it: its wall time and its peak memory.
Run runCli(const std::vector<QByteArray>& arguments) {
    std::vector<char*> argv{const_cast<char*>(SCRIVORA_CLI_PATH)};
    for (const QByteArray& argument : arguments) argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    const double start = wallSeconds();
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        execv(SCRIVORA_CLI_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.wall = wallSeconds() - start;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    run.processor = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) std::printf("scrivora-cli %s failed (status %d)\n", arguments.front().constData(), status);
    return run;
}

// The best wall time of a few runs, with that run's processor time: on a shared machine the wall
// time also holds the waits for a processor, which the processor time does not.
Run bestCheck(const std::vector<QByteArray>& arguments, int runs) {
    Run best;
    for (int run = 0; run < runs; ++run) {
        const Run next = runCli(arguments);
        if (run == 0 || next.wall < best.wall) best = next;
    }
    return best;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

void encryptedDocument() {
    const int records = qEnvironmentVariableIsSet("SCRIVORA_BENCH_RECORDS")
                            ? qEnvironmentVariableIntValue("SCRIVORA_BENCH_RECORDS")
                            : 10000;
    // SCRIVORA_BENCH_KEEP names a folder where the documents stay, to be tried in the window.
    QTemporaryDir temporary;
    const QDir dir(qEnvironmentVariable("SCRIVORA_BENCH_KEEP", temporary.path()));
    const QByteArray plainPath = dir.filePath(QStringLiteral("plain.scv")).toLocal8Bit();
    const QByteArray encryptedPath = dir.filePath(QStringLiteral("encrypted.scv")).toLocal8Bit();
    const QByteArray passwordPath = dir.filePath(QStringLiteral("password")).toLocal8Bit();
    double xmlBytes = 0;
    {
        const QByteArray xml = testing::generateDocumentXml(records);
        xmlBytes = static_cast<double>(xml.size());
        const QByteArray packed = compressLevel9(xml);
        writeFileAtomically(QString::fromLocal8Bit(plainPath), packed);
        writeFileAtomically(QString::fromLocal8Bit(encryptedPath), packed);
    }
    writeFile(QString::fromLocal8Bit(passwordPath), "benchmark password\n");
    const Run encrypt = runCli({"encrypt", encryptedPath, "--new-password-file", passwordPath});
    const Run plainCheck = runCli({"check", plainPath});
    // Few runs of a large document: the machine is shared, and each run of it takes seconds.
    const int runs = records > 20000 ? 2 : kRuns;
    const Run plain = bestCheck({"check", plainPath}, runs);
    const Run encrypted = bestCheck({"check", encryptedPath, "--password-file", passwordPath}, runs);

    std::printf("Document of %d records, %.0f MB of XML, best of %d runs by wall time\n", records,
                xmlBytes / 1e6, runs);
    std::printf("%-38s %8.3f s   %-20s %8.3f s   ratio %.2f\n", "check, encrypted, wall time", encrypted.wall,
                "check, plain", plain.wall, encrypted.wall / plain.wall);
    std::printf("%-38s %8.3f s   %-20s %8.3f s   ratio %.2f\n", "  its processor time, both cores",
                encrypted.processor, "check, plain", plain.processor, encrypted.processor / plain.processor);
    std::printf("%-38s %8.0f MB   %-20s %8.0f MB   ratio %.2f\n", "encrypt, peak memory",
                encrypt.peakBytes / 1e6, "its XML", xmlBytes / 1e6, encrypt.peakBytes / xmlBytes);
    std::printf("%-38s %8.0f MB   %-20s %8.0f MB   ratio %.2f\n", "  less the peak of a plain check",
                (encrypt.peakBytes - plainCheck.peakBytes) / 1e6, "its XML", xmlBytes / 1e6,
                (encrypt.peakBytes - plainCheck.peakBytes) / xmlBytes);
}

}  // namespace

int main() {
    cipherThroughput();
    encryptedDocument();
    return 0;
}
