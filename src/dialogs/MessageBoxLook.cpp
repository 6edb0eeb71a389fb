/*
 * Helpers that give the message boxes, the question box and the text prompt the same icon,
 * localized title, localized button captions and line breaks.
 */
#include "dialogs/MessageBoxLook.h"

#include "localization/Messages.h"

#include <QAbstractButton>

namespace scrivora {

QMessageBox::Icon messageIcon(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
        case MessageKind::Plain:
            break;
    }
    // Plain leaves the switch through its break and gets no icon.
    return QMessageBox::NoIcon;
}

QString messageTitle() {
    return Messages::text(QStringLiteral("MessageBoxTitle"));
}

void captionStandardButton(QAbstractButton* button, QMessageBox::StandardButton which) {
    const char* key = nullptr;
    switch (which) {
        case QMessageBox::Ok:
            key = "ButtonOK";
            break;
        case QMessageBox::Yes:
            key = "ButtonYes";
            break;
        case QMessageBox::No:
            key = "ButtonNo";
            break;
        case QMessageBox::Cancel:
            key = "ButtonCancel";
            break;
        // Any other standard button keeps Qt's own caption.
        default:
            return;
    }
    // A null button, as button() gives for one the box lacks, is skipped.
    if (button) button->setText(Messages::text(QLatin1String(key)));
}

QString displayedText(const QString& text) {
    QString shown = text;
    // Pairs are replaced first: replacing lone "\r" first would turn each "\r\n" into two line
    // breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace scrivora
