/*
 * Runs a cupsd of the test's own and points this process's printing at it. start() checks that
 * cupsd exists and that the process runs as root, writes two configuration files into the
 * temporary folder, launches cupsd with them and polls until its socket file appears. Only then
 * does it set CUPS_SERVER, so the lpadmin that may add the cups-pdf queue inherits it and talks to
 * this scheduler. The destructor stops the started process. pdfFolder() needs no scheduler: it
 * reads the system's cups-pdf configuration.
 */
#include "cups_scheduler_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivora::testing {

namespace {

// One limit, in milliseconds, for cupsd to start, for its socket to appear, for lpadmin to finish
// and for cupsd to stop.
constexpr int StartTimeoutMs = 10000;
const QString CupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString CupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");

// True only when the file opens and every UTF-8 byte is written; WriteOnly truncates an existing
// file.
bool writeText(const QString& fileName, const QString& text) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

PrivateCupsScheduler::PrivateCupsScheduler() = default;

PrivateCupsScheduler::~PrivateCupsScheduler() {
    // There is nothing to stop when start() returned before creating the process; kill() follows
    // only if terminate() has not ended cupsd in time.
    if (!scheduler_) return;
    scheduler_->terminate();
    if (!scheduler_->waitForFinished(StartTimeoutMs)) scheduler_->kill();
}

bool PrivateCupsScheduler::start(bool withPdfQueue, QString& why) {
    // Only /usr/sbin is searched, since a path list given to findExecutable replaces PATH.
    const QString cupsd =
        QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    if (cupsd.isEmpty()) {
        why = QStringLiteral("the CUPS scheduler (cupsd, Debian package cups) is not installed");
        return false;
    }
    // The scheduler runs its filters as an unprivileged user and cups-pdf only as root.
    if (geteuid() != 0) {
        why = QStringLiteral("a private CUPS scheduler with cups-pdf needs root");
        return false;
    }
    // folder_ is invalid when the temporary folder could not be created; a failed configuration
    // write gives the same message.
    if (!folder_.isValid() || !writeConfiguration()) {
        why = QStringLiteral("no temporary folder for the scheduler");
        return false;
    }
    scheduler_ = std::make_unique<QProcess>();
    // Merged channels let the failure message below hold cupsd's output and errors together.
    scheduler_->setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground so this QProcess owns it and can stop it; -c and -s name
    // the generated files.
    scheduler_->start(
        cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), folder_.filePath(QStringLiteral("cupsd.conf")),
                QStringLiteral("-s"), folder_.filePath(QStringLiteral("cups-files.conf"))});
    if (!scheduler_->waitForStarted(StartTimeoutMs) || !waitForSocket()) {
        why = QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(scheduler_->readAll());
        return false;
    }
    // Set before addPdfQueue, because the lpadmin child inherits this environment and must reach
    // this scheduler.
    qputenv("CUPS_SERVER", folder_.filePath(QStringLiteral("cups.sock")).toLocal8Bit());
    return !withPdfQueue || addPdfQueue(why);
}

bool PrivateCupsScheduler::writeConfiguration() {
    const QString root = folder_.path();
    for (const char* sub : {"spool", "cache", "state", "log", "tmp"})
        if (!QDir(root).mkpath(QLatin1String(sub))) return false;
    // Filters run as the scheduler's own user: they must reach the folder and write temporary files.
    if (::chmod(QFile::encodeName(root).constData(), 0755) != 0 ||
        ::chmod(QFile::encodeName(root + QStringLiteral("/tmp")).constData(), 01777) != 0)
        return false;
    // The socket file is the only listener; arg() replaces every %1 in both texts with the
    // folder's path.
    const QString server = QStringLiteral(
        "Listen %1/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    // Points cupsd's roots, logs and printcap into the temporary folder instead of the system's
    // locations.
    const QString files = QStringLiteral(
        "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
        "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
        "Printcap %1/printcap\nFileDevice No\n");
    return writeText(root + QStringLiteral("/cupsd.conf"), server.arg(root)) &&
           writeText(root + QStringLiteral("/cups-files.conf"), files.arg(root));
}

bool PrivateCupsScheduler::waitForSocket() {
    const QString socket = folder_.filePath(QStringLiteral("cups.sock"));
    // At most 100 checks, 100 ms apart; a cupsd that has exited ends the wait at once.
    for (int waited = 0; waited < StartTimeoutMs; waited += 100) {
        if (scheduler_->state() != QProcess::Running) return false;
        if (QFileInfo(socket).exists()) return true;
        QThread::msleep(100);
    }
    return false;
}

bool PrivateCupsScheduler::addPdfQueue(QString& why) {
    if (!QFileInfo::exists(CupsPdfBackend) || !QFileInfo::exists(CupsPdfPpd)) {
        why = QStringLiteral("cups-pdf (Debian package printer-driver-cups-pdf) is not installed");
        return false;
    }
    // Printing goes PDF -> PostScript -> PDF; of the converters to PostScript, only pdftocairo keeps
    // the text of Qt's fonts readable in the PDF that comes out.
    QProcess admin;
    admin.setProcessChannelMode(QProcess::MergedChannels);
    // -E enables the queue and lets it accept jobs, -v names the cups-pdf backend as its device,
    // -P gives the PPD, -o stores the renderer as a default.
    admin.start(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), pdfQueueName(), QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), CupsPdfPpd, QStringLiteral("-o"),
                 QStringLiteral("pdftops-renderer-default=pdftocairo")});
    if (!admin.waitForFinished(StartTimeoutMs) || admin.exitCode() != 0) {
        why = QStringLiteral("lpadmin could not add the cups-pdf queue: ") +
              QString::fromLocal8Bit(admin.readAll());
        return false;
    }
    return true;
}

// cups-pdf's "Out" setting, ${HOME} and ${USER} being those of the user who prints.
QString PrivateCupsScheduler::pdfFolder() {
    // The default, used when the configuration cannot be read or has no Out line.
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile configuration(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (configuration.open(QIODevice::ReadOnly)) {
        // MultilineOption lets ^ match each line start, so the first line beginning with Out wins;
        // a line starting with # does not match.
        const QRegularExpression outLine(QStringLiteral("^Out\\s+(\\S+)"),
                                         QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = outLine.match(QString::fromLocal8Bit(configuration.readAll()));
        if (match.hasMatch()) out = match.captured(1);
    }
    // The effective user, which start() requires to be root; for example Out ${HOME}/PDF becomes
    // /root/PDF when that user's home is /root. An unknown user leaves the placeholders as they
    // are.
    const passwd* user = getpwuid(geteuid());
    if (!user) return out;
    return out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user->pw_dir))
        .replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user->pw_name));
}

}  // namespace scrivora::testing
