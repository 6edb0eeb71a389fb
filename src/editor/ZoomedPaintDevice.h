#pragma once

#include <QPaintDevice>

namespace scrivora {

// A device that is never painted on: the editor's document is laid out for it. Its resolution is the
// screen's times the zoom, so the layout scales every point-sized font, picture, table, margin and
// indent by the zoom while the document's own formats, and thus the stored text, stay as they are.
class ZoomedPaintDevice : public QPaintDevice {
public:
    ZoomedPaintDevice(int screenDpi, int percent);

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int dpi_;
};

}  // namespace scrivora
