#pragma once

#include <QStringList>

class QComboBox;

namespace scrivora {

// Fills the font list with the name of every installed typeface (at most 31 characters each),
// sorted alphabetically.
void FillFontList(QComboBox& list);
// The names that list shows for `families` as the font database reports them: a family that several
// foundries make comes as "Name [foundry]" once for each; it is one typeface to the user, listed once
// by its name, which is also the name a format asks for. Each name is cut to `longest` characters when
// that is not negative.
QStringList fontListNames(const QStringList& families, qsizetype longest = -1);
// Selects the entry named `fontName`, compared without regard to case; when none matches, no entry,
// and the box shows the name as its placeholder.
void selectFontName(QComboBox& list, const QString& fontName);

}  // namespace scrivora
