#pragma once

#include <functional>
#include <stdexcept>

namespace scrivora {

class BusyIndicator;

// Long work on a thread of its own while the window thread goes on painting and shows the work's
// progress: the window never freezes. Input to the window waits until the work is done, except the
// progress bar's Cancel, so nothing the work reads changes under it.
class BackgroundWork {
public:
    // What the progress callback throws on the work's thread once the user cancelled: work that may be
    // cancelled must leave everything as it was when it is thrown.
    struct Cancelled : std::runtime_error {
        Cancelled() : std::runtime_error("cancelled") {}
    };
    using Progress = std::function<void(int percent)>;

    // Runs `work` on another thread and returns when it is done, rethrowing what it threw; meanwhile
    // `busy` shows the percent `work` tells its Progress (from its own thread), with a Cancel button
    // when `cancellable`.
    static void run(BusyIndicator& busy, const std::function<void(const Progress&)>& work, bool cancellable);

private:
    // How often the window thread looks at the work when nothing else wakes it.
    static constexpr int kTickMs = 30;
};

}  // namespace scrivora
