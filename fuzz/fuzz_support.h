#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

namespace scrivora::fuzz {

// libFuzzer's input as a byte view.
inline QByteArrayView bytes(const uint8_t* data, size_t size) {
    return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A GUI application on the offscreen platform, made once: the RTF reader lays out text and images.
void startGuiApplication();

// Stops the run as a finding: libFuzzer keeps the input that led here.
[[noreturn]] void fail(const char* what);

}  // namespace scrivora::fuzz
