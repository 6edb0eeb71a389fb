// Throughput of the document cipher against Botan's Blowfish at one block call per byte, which
// is what 8-bit cipher feedback costs when every byte waits for the one before it.
#include "crypto/Cfb8.h"
#include "crypto/CipherKey.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <botan/block_cipher.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <functional>

using namespace scrivora;

namespace {

constexpr qsizetype kBytes = qsizetype{8} << 20;
constexpr int kRuns = 3;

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
double bestSeconds(const std::function<void()>& work, double (*clock)() = threadProcessorSeconds) {
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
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

QByteArray randomBytes() {
    QByteArray bytes(kBytes, Qt::Uninitialized);
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), kBytes / 4);
    return bytes;
}

void report(const char* what, double seconds, double baselineSeconds) {
    std::printf("%-34s %8.2f MB/s   %5.2fx baseline\n", what, megabytesPerSecond(seconds),
                baselineSeconds / seconds);
}

}  // namespace

int main() {
    const QByteArray plain = randomBytes();
    const CipherKey key(u"benchmark password");
    std::uint8_t sink = 0;
    QByteArray encrypted;
    QByteArray oneCore;
    QByteArray twoCores;

    const double baseline = bestSeconds([&] { sink ^= blockPerByte(key); });
    const double encipher = bestSeconds([&] { encrypted = cfb8::encipher(key, plain); });
    const double decipherOne = bestSeconds([&] { oneCore = cfb8::decipher(key, encrypted, 1); });
    const double decipherOneWall = bestSeconds([&] { oneCore = cfb8::decipher(key, encrypted, 1); }, wallSeconds);
    const double decipherTwo = bestSeconds([&] { twoCores = cfb8::decipher(key, encrypted, 2); }, wallSeconds);

    std::printf("Cipher on %lld MiB, best of %d runs\n", static_cast<long long>(kBytes >> 20), kRuns);
    report("Blowfish, one block call per byte", baseline, baseline);
    report("CFB-8 encipher, inlined rounds", encipher, baseline);
    report("CFB-8 decipher, 1 core", decipherOne, baseline);
    report("decipher, 2 cores vs 1, wall time", decipherTwo, decipherOneWall);
    const bool same = oneCore == plain && twoCores == plain;
    std::printf("round trip %s (checksum %u)\n", same ? "matches" : "DIFFERS", static_cast<unsigned>(sink));
    return 0;
}
