/*
 * Writes the zlib header, then deflates parts of 1 MiB on async threads, at most two at a time,
 * and passes their bytes to the sink in the order they were started, ending with the Adler-32
 * trailer. add updates the checksum over the whole input at once. It either deflates a full part
 * straight from the caller's view or copies bytes into gathered_ until a part is full. finish
 * sends the gathered rest as the last part, or an empty final block when the last part already
 * went out as non-final.
 */
#include "document/ChunkedDeflater.h"

#include "document/FastDeflate.h"
#include "platform/LargeBuffer.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

namespace scrivora {

namespace {

// The final block that ends a stream whose last part was deflated to be followed: empty, fixed codes.
constexpr char kEmptyFinalBlock[] = "\x03\x00";

}  // namespace

// adler32_z with no data yields the checksum's starting value.
ChunkedDeflater::ChunkedDeflater(Sink sink) : sink_(std::move(sink)), check_(adler32_z(0, nullptr, 0)) {
    sink_(QByteArrayView("\x78\xDA", 2));
}

// A deflater given up half-way lets its threads finish: they read buffers that go with it.
ChunkedDeflater::~ChunkedDeflater() {
    for (std::future<QByteArray>& part : running_) part.wait();
}

void ChunkedDeflater::add(QByteArrayView bytes) {
    check_ =
        adler32_z(check_, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<size_t>(bytes.size()));
    bool borrowed = false;
    while (!bytes.isEmpty()) {
        // A whole part arriving while nothing is gathered is read in place rather than copied.
        if (gathered_.isEmpty() && bytes.size() >= kPart) {
            start(bytes.first(kPart), QByteArray(), false);
            borrowed = true;
            bytes = bytes.sliced(kPart);
            continue;
        }
        if (gathered_.isEmpty()) gathered_.reserve(kPart);
        const qsizetype taken = std::min(bytes.size(), kPart - gathered_.size());
        gathered_.append(bytes.first(taken));
        bytes = bytes.sliced(taken);
        if (gathered_.size() == kPart) startGathered(false);
    }
    // Parts read from the caller's buffer are done before it may go.
    if (borrowed)
        while (!running_.empty()) emitOldest();
}

void ChunkedDeflater::finish() {
    // When started_ is false, nothing was ever added: even an empty input needs one final part to
    // end the stream.
    const bool endsWithPart = !gathered_.isEmpty() || !started_;
    if (endsWithPart) startGathered(true);
    while (!running_.empty()) emitOldest();
    if (!endsWithPart) sink_(QByteArrayView(kEmptyFinalBlock, 2));
    char trailer[4];
    // The trailer is big-endian: byte 0 takes bits 24-31 of the checksum.
    for (int i = 0; i < 4; ++i) trailer[i] = static_cast<char>((check_ >> (24 - 8 * i)) & 0xFF);
    sink_(QByteArrayView(trailer, 4));
}

void ChunkedDeflater::start(QByteArrayView part, QByteArray owned, bool last) {
    started_ = true;
    // Waiting on the oldest part first keeps at most kRunning threads alive and the sink hearing
    // parts in input order.
    if (running_.size() == kRunning) emitOldest();
    running_.push_back(std::async(std::launch::async, [part, owned = std::move(owned), last] {
        return fastdeflate::deflatePart(part, last);
    }));
}

void ChunkedDeflater::startGathered(bool last) {
    QByteArray part = std::exchange(gathered_, QByteArray());
    const QByteArrayView bytes(part);
    start(bytes, std::move(part), last);
}

void ChunkedDeflater::emitOldest() {
    const QByteArray deflated = running_.front().get();
    running_.pop_front();
    sink_(deflated);
}

QByteArray deflateWhole(QByteArrayView source) {
    // The first guess is the input plus a sixteenth plus 64 bytes; the buffer grows only when a
    // stream passes it.
    QByteArray stream = largeBuffer(source.size() + source.size() / 16 + 64);
    qsizetype size = 0;
    ChunkedDeflater deflater([&](QByteArrayView piece) {
        if (size + piece.size() > stream.size())
            stream.resize(std::max(size + piece.size(), stream.size() * 3 / 2));
        std::copy(piece.begin(), piece.end(), stream.data() + size);
        size += piece.size();
    });
    deflater.add(source);
    deflater.finish();
    stream.truncate(size);
    return stream;
}

}  // namespace scrivora
