#pragma once

namespace scrivora {

struct MainFormWidgets;

// Leaves the record editor in read-only mode: an editable one is switched as F5 switches it, so that
// the status bar, the View menu and the tool button say so.
void lockEditor(const MainFormWidgets& widgets);

}  // namespace scrivora
