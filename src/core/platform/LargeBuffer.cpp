#include "platform/LargeBuffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace scrivora {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

}  // namespace

QByteArray largeBuffer(qsizetype size) {
    QByteArray buffer(size, Qt::Uninitialized);
    // Only whole huge pages inside the buffer: the allocator's bookkeeping around it is not ours.
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + static_cast<std::uintptr_t>(size)) & ~(kHugePage - 1);
#ifdef MADV_HUGEPAGE
    // Advice only: where it is refused, the buffer simply stays in small pages.
    if (last > first) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    return buffer;
}

}  // namespace scrivora
