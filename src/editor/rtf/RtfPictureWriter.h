#pragma once

#include <QByteArray>
#include <QTextImageFormat>

class QTextDocument;

namespace scrivora::rtf {

class RtfOutput;

// Writes an image of the document as a {\pict} group: a picture read from RTF with its original bytes
// and kind, any other image as PNG. Nothing is written for an image the document cannot give.
class RtfPictureWriter {
public:
    static void write(const QTextDocument& document, const QTextImageFormat& format, RtfOutput& out);

private:
    static void writeData(QByteArrayView data, RtfOutput& out);
};

}  // namespace scrivora::rtf
