#pragma once

class QWidget;

namespace scrivora {

struct MainFormWidgets;

// The keys a Linux desktop user reaches for first, each running a command that its menu item or tool
// button already runs. They are window shortcuts, not menu shortcuts, so the menus keep showing only
// the keys they were designed with.
class DesktopKeys {
public:
    DesktopKeys(QWidget& window, const MainFormWidgets& widgets) : window_(window), widgets_(widgets) {}

    void install();

private:
    void installFormatKeys();
    void installTreeKeys();

    QWidget& window_;
    const MainFormWidgets& widgets_;
};

}  // namespace scrivora
