/*
 * Prepares a record's text for a file export: loads its stored bytes, rewrites links to other
 * records as addresses relative to the record's own folder, then writes its pictures beside it.
 */
#include "exchange/ExportedRecordText.h"

#include "editor/rtf/RecordRtf.h"
#include "exchange/ExportedPictures.h"
#include "exchange/HtmlLinks.h"

#include <QTextDocument>

namespace scrivora::exchange {

bool ExportedRecordText::load(QTextDocument& document, ExportPaths& paths, size_t index, const ExportNode& node,
                              const ExportStaging& staging) {
    if (node.locked || node.text.isEmpty()) return false;
    rtf::loadRecordText(document, node.text);
    const QString folder = paths.folderOf(index);
    HtmlLinks::keepOnlySafe(document, [&](const QString& uid) {
        const QString target = paths.fileOfUid(uid);
        // A uid that has no file in this export gives an empty address.
        return target.isEmpty() ? QString() : ExportPaths::relativeHref(folder, target);
    });
    ExportedPictures::saveBeside(document, paths, index, staging);
    return true;
}

}  // namespace scrivora::exchange
