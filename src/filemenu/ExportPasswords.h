#pragma once

#include "dialogs/UserDialogs.h"
#include "document/NodeList.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace scrivora {

// The passwords an export deciphers encrypted records with: asked once for each record that none of
// the passwords known so far opens, so one password shared by many records is asked once. The user may
// instead export them by their titles alone, or skip a single record by cancelling its prompt.
class ExportPasswords {
public:
    // `nodes`: the nodes to be exported. Nothing when the user closed the first question: no export.
    static std::optional<QStringList> ask(UserDialogs& dialogs, const std::vector<DocumentNode>& nodes,
                                          QStringList known);
};

}  // namespace scrivora
