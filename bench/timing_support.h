#pragma once

#include <QtGlobal>

#include <functional>

namespace scrivora::bench {

// The best of `repeats` runs of `work`, in seconds.
double bestSeconds(int repeats, const std::function<void()>& work);

// Peak resident memory of this process so far, in bytes.
qint64 peakResidentBytes();
// Resident memory of this process now, in bytes.
qint64 residentBytes();

}  // namespace scrivora::bench
