/*
 * Answers the program's user dialogs from a queue of replies that a test sets up beforehand, and
 * logs each dialog as one line of a transcript. The builder methods append replies, and each
 * dialog takes the first reply in the queue and checks its kind. A mismatch or an empty queue adds
 * an error and makes the dialog act as if the user closed or cancelled it. Message texts are
 * logged by their message id when one matches, so transcripts do not depend on the language.
 * scriptErrors also counts the replies never used, so a test can check that its script was played
 * out exactly.
 */
#include "scripted_dialogs_fixture.h"

#include "localization/Messages.h"

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>

namespace scrivora::testing {

namespace {

QString kindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QStringLiteral("warning");
        case MessageKind::Error:
            return QStringLiteral("error");
        case MessageKind::Information:
            return QStringLiteral("information");
        case MessageKind::Confirmation:
            return QStringLiteral("confirmation");
        case MessageKind::Plain:
            // Plain leaves the switch and shares the fallback return, so any value not listed also
            // reads as "plain".
            break;
    }
    return QStringLiteral("plain");
}

constexpr int HighestMessageNumber = 75;

}  // namespace

QString messageLabel(const QString& text) {
    for (int number = 1; number <= HighestMessageNumber; ++number) {
        // Ids run from string0001 to string0075, padded to four digits, so number 7 gives
        // string0007.
        const QString id = QStringLiteral("string%1").arg(number, 4, 10, QLatin1Char('0'));
        if (!text.isEmpty() && Messages::text(id) == text) return id;
    }
    // An empty text, or a text matching no id, is logged as it is.
    return text;
}

ScriptedUserDialogs& ScriptedUserDialogs::answer(Answer answer) {
    replies_.append({ReplyKind::Answer, answer, QString()});
    return *this;
}

ScriptedUserDialogs& ScriptedUserDialogs::pick(int choice) {
    // Every reply that is not an Answer carries Closed there; only the field that belongs to a
    // reply's kind is read.
    Reply reply{ReplyKind::Choice, Answer::Closed, QString()};
    reply.choice = choice;
    replies_.append(reply);
    return *this;
}

ScriptedUserDialogs& ScriptedUserDialogs::type(const QString& text) {
    replies_.append({ReplyKind::Text, Answer::Closed, text});
    return *this;
}

ScriptedUserDialogs& ScriptedUserDialogs::choose(const QString& fileName) {
    replies_.append({ReplyKind::File, Answer::Closed, fileName});
    return *this;
}

ScriptedUserDialogs& ScriptedUserDialogs::cancel() {
    replies_.append({ReplyKind::Cancel, Answer::Closed, QString()});
    return *this;
}

ScriptedUserDialogs& ScriptedUserDialogs::pickColor(const QColor& color) {
    replies_.append({ReplyKind::Color, Answer::Closed, QString(), color});
    return *this;
}

ScriptedUserDialogs& ScriptedUserDialogs::pickFont(const FontChoice& choice) {
    replies_.append({ReplyKind::Font, Answer::Closed, QString(), QColor(), choice});
    return *this;
}

// Either field may be empty: an empty printer name keeps the printer's own, and an empty PDF file
// leaves its output as it was.
ScriptedUserDialogs& ScriptedUserDialogs::print(const QString& printerName, const QString& pdfFile) {
    Reply reply{ReplyKind::Print, Answer::Closed, QString()};
    reply.text = printerName;
    reply.file = pdfFile;
    replies_.append(reply);
    return *this;
}

ScriptedUserDialogs& ScriptedUserDialogs::setMargins(const QMarginsF& millimetres) {
    Reply reply{ReplyKind::Margins, Answer::Closed, QString()};
    reply.margins = millimetres;
    replies_.append(reply);
    return *this;
}

QStringList ScriptedUserDialogs::scriptErrors() const {
    QStringList all = errors_;
    // One error per leftover reply, so the count shows how many answers the program never asked
    // for.
    for (qsizetype i = 0; i < replies_.size(); ++i) all << QStringLiteral("reply never used");
    return all;
}

void ScriptedUserDialogs::forgetTranscript() {
    // Replies and errors are kept; only what was shown is forgotten.
    transcript_.clear();
    messageTexts_.clear();
    fileRequests_.clear();
    prompts_.clear();
    fontRequests_.clear();
}

void ScriptedUserDialogs::record(const QString& line) {
    transcript_ << line;
    // onShown runs after the line is logged, so a hook already sees the dialog in the transcript.
    if (onShown) onShown();
}

std::optional<ScriptedUserDialogs::Reply> ScriptedUserDialogs::takeReply(const QString& what) {
    // An empty queue is an error, and the caller's dialog then acts as if it were closed or
    // cancelled.
    if (replies_.isEmpty()) {
        errors_ << QStringLiteral("no reply for: ") + what;
        return std::nullopt;
    }
    return replies_.takeFirst();
}

std::optional<QString> ScriptedUserDialogs::takeTextReply(ReplyKind expected, const QString& what) {
    const std::optional<Reply> reply = takeReplyOf(expected, what);
    // A Cancel reply and a script error both give nullopt, the same result as a user cancelling.
    if (!reply) return std::nullopt;
    return reply->text;
}

void ScriptedUserDialogs::showMessage(MessageKind kind, const QString& text) {
    messageTexts_ << text;
    record(kindName(kind) + QLatin1Char(' ') + messageLabel(text));
}

Answer ScriptedUserDialogs::askYesNo(MessageKind kind, const QString& text) {
    const QString line = QStringLiteral("ask ") + kindName(kind) + QLatin1Char(' ') + messageLabel(text);
    record(line);
    // This uses takeReply, not takeReplyOf, so only Answer replies fit here, Closed among them; a
    // Cancel reply counts as the wrong kind.
    const std::optional<Reply> reply = takeReply(line);
    if (!reply) return Answer::Closed;
    if (reply->kind != ReplyKind::Answer) {
        errors_ << QStringLiteral("wrong kind of reply for: ") + line;
        return Answer::Closed;
    }
    return reply->answer;
}

std::optional<int> ScriptedUserDialogs::askChoice(MessageKind kind, const QString& text,
                                                  const QStringList& choices) {
    // For example "choose warning string0003 [Yes | No]".
    const QString line = QStringLiteral("choose ") + kindName(kind) + QLatin1Char(' ') + messageLabel(text) +
                         QStringLiteral(" [") + choices.join(QStringLiteral(" | ")) + QLatin1Char(']');
    record(line);
    const std::optional<Reply> reply = takeReplyOf(ReplyKind::Choice, line);
    if (!reply) return std::nullopt;
    // An index outside the choices is logged as a script error and returns nullopt instead of a
    // choice the caller cannot use.
    if (reply->choice < 0 || reply->choice >= choices.size()) {
        errors_ << QStringLiteral("no such choice for: ") + line;
        return std::nullopt;
    }
    return reply->choice;
}

std::optional<QString> ScriptedUserDialogs::promptForText(const TextPromptRequest& request) {
    prompts_ << request;
    // A masked echo logs as "password", any other as "prompt"; passwordPrompt builds the same line
    // for tests to compare against.
    const QString line =
        (request.echo == TextEcho::Masked ? QStringLiteral("password ") : QStringLiteral("prompt ")) +
        messageLabel(request.caption) + QStringLiteral(" | ") + messageLabel(request.prompt);
    record(line);
    return takeTextReply(ReplyKind::Text, line);
}

std::optional<QString> ScriptedUserDialogs::chooseFileToOpen(const FileDialogRequest& request) {
    fileRequests_ << request;
    // File dialogs log their titles as they are, without looking up a message id.
    const QString line = QStringLiteral("open-file ") + request.title;
    record(line);
    return takeTextReply(ReplyKind::File, line);
}

std::optional<QString> ScriptedUserDialogs::chooseFolder(const FileDialogRequest& request) {
    fileRequests_ << request;
    const QString line = QStringLiteral("open-folder ") + request.title;
    record(line);
    return takeTextReply(ReplyKind::File, line);
}

std::optional<QString> ScriptedUserDialogs::chooseFileToSave(const FileDialogRequest& request) {
    fileRequests_ << request;
    const QString line = QStringLiteral("save-file ") + request.title;
    record(line);
    return takeTextReply(ReplyKind::File, line);
}

std::optional<ScriptedUserDialogs::Reply> ScriptedUserDialogs::takeReplyOf(ReplyKind expected,
                                                                         const QString& what) {
    const std::optional<Reply> reply = takeReply(what);
    // Cancel is checked before the kind, so it answers any dialog that goes through this method.
    if (!reply || reply->kind == ReplyKind::Cancel) return std::nullopt;
    if (reply->kind != expected) {
        errors_ << QStringLiteral("wrong kind of reply for: ") + what;
        return std::nullopt;
    }
    return reply;
}

std::optional<QColor> ScriptedUserDialogs::chooseColor() {
    record(QStringLiteral("color"));
    const std::optional<Reply> reply = takeReplyOf(ReplyKind::Color, QStringLiteral("color"));
    if (!reply) return std::nullopt;
    return reply->color;
}

std::optional<FontChoice> ScriptedUserDialogs::chooseFont(const FontChoice& initial) {
    fontRequests_ << initial;
    const QString line =
        QStringLiteral("font %1 %2").arg(initial.font.family()).arg(initial.font.pointSize());
    record(line);
    const std::optional<Reply> reply = takeReplyOf(ReplyKind::Font, line);
    if (!reply) return std::nullopt;
    // A font reply without a valid colour keeps the initial colour, so a test can script the font
    // alone.
    if (!reply->font.color.isValid()) return FontChoice{reply->font.font, initial.color};
    return reply->font;
}

int ScriptedUserDialogs::execDialog(QDialog& dialog) {
    record(QStringLiteral("dialog ") + dialog.objectName());
    // The dialog is shown, not executed, so no event loop blocks. onDialog may fill in and accept
    // the dialog; one still visible afterwards is rejected, and result() tells which happened.
    dialog.show();
    if (onDialog) onDialog(dialog);
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
}

bool ScriptedUserDialogs::choosePrinter(QPrinter& printer) {
    record(QStringLiteral("print-dialog"));
    const std::optional<Reply> reply = takeReplyOf(ReplyKind::Print, QStringLiteral("print-dialog"));
    if (!reply) return false;
    if (!reply->text.isEmpty()) printer.setPrinterName(reply->text);
    // A file name switches the printer's output to PDF, written to that file.
    if (!reply->file.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(reply->file);
    }
    return true;
}

bool ScriptedUserDialogs::setUpPage(QPrinter& printer) {
    record(QStringLiteral("page-setup"));
    const std::optional<Reply> reply = takeReplyOf(ReplyKind::Margins, QStringLiteral("page-setup"));
    if (!reply) return false;
    // The scripted margins are applied in millimetres.
    printer.setPageMargins(reply->margins, QPageLayout::Millimeter);
    return true;
}

QString passwordPrompt(const QString& captionId, const QString& promptId) {
    // Matches the line promptForText logs for a masked prompt whose caption and prompt resolve to
    // these ids.
    return QStringLiteral("password %1 | %2").arg(captionId, promptId);
}

QString repeatPrompt(const QString& captionId) {
    return passwordPrompt(captionId, QStringLiteral("string0024"));
}

}  // namespace scrivora::testing
