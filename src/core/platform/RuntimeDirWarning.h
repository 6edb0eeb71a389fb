#pragma once

namespace scrivora {

// Without XDG_RUNTIME_DIR (a cron job, a container, a plain login over ssh) Qt warns on every start
// that it falls back to a folder of its own. The fallback is sound and the warning is noise in the
// output of a command-line tool and on the window's terminal, so it is dropped; every other message
// still reaches the handler that was installed before. Call once, before the application object.
void silenceRuntimeDirWarning();

}  // namespace scrivora
