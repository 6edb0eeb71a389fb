#include "platform/RuntimeDirWarning.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace scrivora {

namespace {

QtMessageHandler previousHandler = nullptr;

void withoutRuntimeDirWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler) {
        previousHandler(type, context, message);
        return;
    }
    // Qt's own handler, which a null previous handler stands for, writes the formatted line to stderr.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

void silenceRuntimeDirWarning() {
    previousHandler = qInstallMessageHandler(withoutRuntimeDirWarning);
}

}  // namespace scrivora
