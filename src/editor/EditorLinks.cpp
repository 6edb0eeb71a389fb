#include "editor/EditorLinks.h"

#include "dialogs/UserDialogs.h"
#include "editor/LinkFinder.h"
#include "localization/Messages.h"

namespace scrivora {

void EditorLinks::RichEdit_ContentURLClick(const QString& URLText, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    if (!opener_(LinkFinder::urlOf(URLText)))
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0073")));
}

}  // namespace scrivora
