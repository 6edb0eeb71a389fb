#pragma once

#include "safety/FileIdentity.h"

namespace scrivora {

struct DocumentState;

// Whether another program changed what the open document's file holds. Its bytes alone cannot tell: a
// document enciphered anew under the same password (as a password change from a shell does) has other
// bytes every time while it holds the same records. Such a file is read and deciphered with the
// password the document was read under, and only other content counts as a change.
class ContentOnDisk {
public:
    // Changed when the file holds another document, or one the document's password does not open;
    // SameContent when it holds the version the document was read from or written as.
    static FileIdentity::DiskState state(const DocumentState& document);
};

}  // namespace scrivora
