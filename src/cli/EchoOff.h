#pragma once

namespace scrivora::cli {

// The terminal on standard input without echo while this object lives, for a password typed there.
// Ctrl-C, a hang-up or a kill ends the program at the prompt as ever, but gives the terminal its echo
// back first: a shell left without echo looks broken to whoever typed there.
class EchoOff {
public:
    EchoOff();
    ~EchoOff();
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool active_ = false;  // standard input is a terminal, whose settings were saved
};

}  // namespace scrivora::cli
