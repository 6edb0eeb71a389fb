#pragma once

class QComboBox;
class QString;

namespace scrivora {

// Fills the font list with the name of every installed typeface (at most 31 characters each),
// sorted alphabetically.
void FillFontList(QComboBox& list);
// Selects the entry named `fontName`, compared without regard to case; when none matches, no entry,
// and the box shows the name as its placeholder.
void selectFontName(QComboBox& list, const QString& fontName);

}  // namespace scrivora
