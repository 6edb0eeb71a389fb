#pragma once

#include "dialogs/UserDialogs.h"

class QWidget;

namespace scrivora {


// Rewrites a chosen document file of the old uncompressed form in the compressed form.
class FileConverter {
public:
    FileConverter(UserDialogs& dialogs, QWidget& busyHost, FileDialogRequest openDialog)
        : dialogs_(dialogs), busyHost_(busyHost), openDialog_(std::move(openDialog)) {}

    void mnu_ConvertFileToNewFormatClick();

private:
    UserDialogs& dialogs_;
    QWidget& busyHost_;
    FileDialogRequest openDialog_;
};

}  // namespace scrivora
