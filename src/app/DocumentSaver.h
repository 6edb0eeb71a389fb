#pragma once

#include <QString>

#include <optional>

namespace scrivora {

class TMainForm;

// Writes the open document: Save to its own file, Save As to a chosen one.
class DocumentSaver {
public:
    explicit DocumentSaver(TMainForm& form) : form_(form) {}

    void SaveDocument(bool saveAs);

private:
    std::optional<QString> chooseTarget(bool saveAs);
    void writeDocument(const QString& target);
    void reportWriteFailure(const QString& reason);
    void reportSavedAs(const QString& target);

    TMainForm& form_;
};

}  // namespace scrivora
