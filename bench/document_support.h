#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>

namespace scrivora::bench {

// A large, realistic document: `records` records of about 4 KB of rich-edit-style RTF each (Cyrillic
// and Latin text, formatting, a table now and then), nested three levels deep, some with tags.
QByteArray generateDocumentXml(int records, unsigned seed = 42);

// The best of `repeats` runs of `work`, in seconds.
double bestSeconds(int repeats, const std::function<void()>& work);

// Peak resident memory of this process so far, in bytes.
qint64 peakResidentBytes();

}  // namespace scrivora::bench
