#include "editor/FontList.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QRegularExpression>

namespace scrivora {

namespace {

constexpr int LongestFontName = 31;

}  // namespace

void FillFontList(QComboBox& list) {
    list.clear();
    list.addItems(fontListNames(QFontDatabase::families(), LongestFontName));
}

QStringList fontListNames(const QStringList& families, qsizetype longest) {
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList names;
    for (const QString& family : families) names << QString(family).remove(foundry).left(longest);
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    return names;
}

// The list holds hundreds of names: it is searched only when the font asked for is another one. A font
// that is not installed (a document from another machine) has no entry; the box still shows its name,
// greyed, as word processors do.
void selectFontName(QComboBox& list, const QString& fontName) {
    if (list.currentIndex() >= 0 && list.currentText().compare(fontName, Qt::CaseInsensitive) == 0) return;
    const int index = list.findText(fontName, Qt::MatchFixedString);
    if (index < 0) list.setPlaceholderText(fontName);
    list.setCurrentIndex(index);
}

}  // namespace scrivora
