#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <functional>
#include <future>

namespace scrivora {

// The zlib stream (level-9 header, 0x78 0xDA) of bytes that arrive a piece at a time, handed to a sink
// as it is made: nothing holds the whole input or the whole stream. The input is cut into parts of a
// fixed size, however it arrives, and each part is deflated on a thread of its own while the next is
// gathered; so the stream depends on the bytes alone, and a large input uses both cores.
class ChunkedDeflater {
public:
    using Sink = std::function<void(QByteArrayView)>;

    static constexpr qsizetype kPart = qsizetype(1) << 20;

    // The sink hears the stream in order, on the thread that calls add and finish.
    explicit ChunkedDeflater(Sink sink);
    ~ChunkedDeflater();
    ChunkedDeflater(const ChunkedDeflater&) = delete;
    ChunkedDeflater& operator=(const ChunkedDeflater&) = delete;

    void add(QByteArrayView bytes);
    // Deflates what is left and ends the stream; the deflater is spent.
    void finish();

private:
    static constexpr std::size_t kRunning = 2;

    // `part` is read by the thread until its deflated bytes are taken: `owned` keeps it alive, or the
    // caller's buffer does until add returns.
    void start(QByteArrayView part, QByteArray owned, bool last);
    void startGathered(bool last);
    void emitOldest();

    Sink sink_;
    QByteArray gathered_;
    std::deque<std::future<QByteArray>> running_;
    unsigned long check_;
    bool started_ = false;
};

// The zlib stream of `source` made by a ChunkedDeflater.
QByteArray deflateWhole(QByteArrayView source);

}  // namespace scrivora
