#pragma once

class QToolBar;

namespace scrivora {

struct FormatControls;

// The character formatting controls of the second tool bar.
void buildCharacterToolBar(QToolBar& bar, FormatControls& controls);
// The alignment, list and paragraph buttons that open the third tool bar.
void buildParagraphButtons(QToolBar& bar, FormatControls& controls);

}  // namespace scrivora
