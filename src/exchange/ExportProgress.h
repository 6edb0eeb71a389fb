#pragma once

#include <atomic>

namespace scrivora::exchange {

// How far an export running on another thread has come, and the user's wish to stop it: the writer
// counts its nodes here, the window reads the count and may ask it to stop.
class ExportProgress {
public:
    // Thrown by step() once cancel() was called; whatever the export had written is removed.
    struct Cancelled {};

    void start(int total) {
        total_ = total;
        done_ = 0;
    }
    int total() const { return total_; }
    int done() const { return done_; }
    // One node written. Throws Cancelled when the export is to stop.
    void step() {
        if (cancelled_) throw Cancelled{};
        ++done_;
    }
    void cancel() { cancelled_ = true; }

private:
    std::atomic<int> total_{0};
    std::atomic<int> done_{0};
    std::atomic<bool> cancelled_{false};
};

}  // namespace scrivora::exchange
