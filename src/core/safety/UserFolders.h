#pragma once

#include <QString>

namespace scrivora {

// The program's folders of the user, placed by the XDG base directory rules: a variable that is unset,
// empty or not an absolute path stands for its default, as the rules say.
class UserFolders {
public:
    // $XDG_STATE_HOME/scrivora (~/.local/state/scrivora): backups and recovery copies.
    static QString state();
    // $XDG_CONFIG_HOME/scrivora (~/.config/scrivora).
    static QString config();
    // $XDG_DATA_HOME/scrivora (~/.local/share/scrivora): the user's own data, such as word lists.
    static QString data();
    // $XDG_RUNTIME_DIR/scrivora, which is gone after a logout or a restart; the state folder when the
    // session has no runtime folder.
    static QString runtime();

    // Makes `folder` with its missing parents, each new one with mode 0700, and gives `folder` itself
    // mode 0700 also when it was there before. False, with the system's reason in `whyNot`, when it
    // cannot.
    static bool makePrivate(const QString& folder, QString* whyNot = nullptr);
};

}  // namespace scrivora
