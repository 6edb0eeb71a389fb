#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace scrivora::exchange {

// What a PDF made by Qt lacks: bookmarks (the document outline) and links that jump inside the file.
// Added to the finished file with qpdf.
class PdfOutline {
public:
    // Where a node's heading is: its page (from 0) and its top in PDF points from the page's foot.
    struct Place {
        int page = 0;
        double top = 0;
    };
    struct Entry {
        QString title;
        int parent = -1;  // index of the parent entry, -1 at the top
        Place place;
    };

    // Adds the entries (in tree order, parents first) as nested bookmarks, all open, and turns every
    // link whose address is "#" + `hrefPrefix` + N into a jump to entry N. Returns the new file.
    static QByteArray addTo(const QByteArray& pdf, const std::vector<Entry>& entries, const QString& hrefPrefix);
};

}  // namespace scrivora::exchange
