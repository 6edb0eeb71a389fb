#include "editor/ZoomedPaintDevice.h"

#include <QtGlobal>

namespace scrivora {

namespace {

constexpr double MillimetresPerInch = 25.4;
// The layout asks only for the resolution; the size is that of a large page.
constexpr int NominalSidePixels = 10000;

}  // namespace

ZoomedPaintDevice::ZoomedPaintDevice(int screenDpi, int percent)
    : dpi_(qMax(1, qRound(screenDpi * percent / 100.0))) {}

int ZoomedPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmWidth:
        case PdmHeight:
            return NominalSidePixels;
        case PdmWidthMM:
        case PdmHeightMM:
            return qRound(NominalSidePixels * MillimetresPerInch / dpi_);
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
    }
}

}  // namespace scrivora
