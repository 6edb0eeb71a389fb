#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <optional>

namespace scrivora {

struct DocumentState;
struct MainFormWidgets;
class UserDialogs;

// Opens an encrypted record for showing and encrypts its text again when it is stored, under the
// password typed for it while it is shown.
class RecordSeal {
public:
    RecordSeal(DocumentState& document, UserDialogs& dialogs, const MainFormWidgets& widgets)
        : document_(document), dialogs_(dialogs), widgets_(widgets) {}

    // Asks for the record's password and returns the bytes the editor is to show: the deciphered
    // record, or a notice that it is encrypted when the user cancels or the password is wrong. Only a
    // password that yields the record's RTF is kept.
    QByteArray RevealRecordText(const QByteArray& storedText);
    // The text to store into `element`: encrypted under the record's password when the record carries
    // a `crypt` flag, unchanged otherwise; nothing (after telling the user) when no password is known.
    std::optional<QString> SealRecordText(pugi::xml_node element, const QByteArray& rtfText);

    static QByteArray lockedRecordNotice();

private:
    DocumentState& document_;
    UserDialogs& dialogs_;
    const MainFormWidgets& widgets_;
};

}  // namespace scrivora
