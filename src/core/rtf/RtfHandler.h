#pragma once

#include <QByteArrayView>
#include <QStringView>

#include "rtf/RtfDestination.h"
#include "rtf/RtfKeyword.h"

namespace scrivora::rtf {

// What RtfParser reports: groups, the control words listed in RtfKeyword, decoded text and picture data.
// Text of skipped destinations and hidden text never arrive.
class RtfHandler {
public:
    virtual ~RtfHandler() = default;

    virtual void groupStarted() {}
    // `destination` is the closed group's own.
    virtual void groupEnded(RtfDestination destination) { Q_UNUSED(destination) }
    // The group just opened turned out to be a destination.
    virtual void destinationStarted(RtfDestination destination) { Q_UNUSED(destination) }
    virtual void control(RtfDestination destination, RtfKeyword keyword, int parameter, bool hasParameter) {
        Q_UNUSED(destination)
        Q_UNUSED(keyword)
        Q_UNUSED(parameter)
        Q_UNUSED(hasParameter)
    }
    virtual void text(RtfDestination destination, QStringView text) {
        Q_UNUSED(destination)
        Q_UNUSED(text)
    }
    // Hexadecimal digits (with stray spaces) or, for \binN, the raw bytes.
    virtual void pictureData(QByteArrayView data, bool binary) {
        Q_UNUSED(data)
        Q_UNUSED(binary)
    }
};

}  // namespace scrivora::rtf
