#pragma once

#include <QIcon>

namespace scrivora {

// The program's picture for the window and the tray: a notebook page with lines of text.
QIcon programIcon();

}  // namespace scrivora
