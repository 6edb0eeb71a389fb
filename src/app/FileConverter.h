#pragma once

namespace scrivora {

class TMainForm;

// Rewrites a chosen document file of the old uncompressed form in the compressed form.
class FileConverter {
public:
    explicit FileConverter(TMainForm& form) : form_(form) {}

    void mnu_ConvertFileToNewFormatClick();

private:
    TMainForm& form_;
};

}  // namespace scrivora
