#pragma once

namespace scrivora {

class TMainForm;

// Wires every menu item, tool button, key and control of the main window to the window's handler or
// to the subsystem command it forwards to. The window keeps the handlers; this keeps the wiring.
class MainFormConnections {
public:
    explicit MainFormConnections(TMainForm& form) : form_(form) {}

    void connectAll();

private:
    void connectCommands();
    void connectRecordCommands();
    void connectTreeCommands();
    void connectEditorCommands();
    void connectViewCommands();
    void connectZoomKeys();
    void connectSearchCommands();
    void connectFormatCommands();
    void connectParagraphCommands();
    void connectInsertCommands();
    void connectSettingsAndHelpCommands();

    TMainForm& form_;
};

}  // namespace scrivora
