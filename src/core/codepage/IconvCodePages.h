#pragma once

namespace scrivora {

class CodePage;

// The code pages that are not compiled in, read from the C library's iconv the first time each is
// asked for and kept for the rest of the run; nullptr when iconv does not know the code page.
// Safe to call from any thread.
const CodePage* iconvCodePage(int number);

}  // namespace scrivora
