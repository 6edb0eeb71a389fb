/*
 * Handles a left click on a link in the record: the link text becomes a URL and LinkTarget chooses
 * the handling. The cases that open it break out of the switch to the single opener call below it.
 */
#include "editor/EditorLinks.h"

#include "dialogs/UserDialogs.h"
#include "document/RecordLink.h"
#include "editor/LinkFinder.h"
#include "editor/LinkTarget.h"
#include "localization/Messages.h"

namespace scrivora {

void EditorLinks::RichEdit_ContentURLClick(const QString& URLText, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    const QUrl url = LinkFinder::urlOf(URLText);
    const LinkTarget target(url);
    switch (target.handling()) {
        case LinkTarget::Handling::Open:
            break;
        case LinkTarget::Handling::AskThenOpen:
            // A No answer returns before the opener is called; both ask cases share userAgrees and
            // differ only in the question's message id.
            if (!userAgrees(QStringLiteral("sLinkOpenAsk"), url)) return;
            break;
        case LinkTarget::Handling::AskThenShowFile:
            if (!userAgrees(QStringLiteral("sLinkShowFileAsk"), url)) return;
            break;
        case LinkTarget::Handling::Missing:
            dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0073")));
            return;
        case LinkTarget::Handling::Record:
            // Record links never reach the opener; without a follower set, the click does nothing.
            if (followRecord_) followRecord_(RecordLink::uidOf(url));
            return;
    }
    if (!opener_(target.desktopUrl()))
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0073")));
}

bool EditorLinks::userAgrees(const QString& questionId, const QUrl& url) {
    const QString question = Messages::text(questionId).arg(LinkTarget::shownTarget(url));
    return dialogs_.askYesNo(MessageKind::Warning, question) == Answer::Yes;
}

}  // namespace scrivora
