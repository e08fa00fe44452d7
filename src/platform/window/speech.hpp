#pragma once
// The window's voice: sentences said through the desktop's speech service,
// speech-dispatcher, by its client library libspeechd over its SSIP socket
// (the service is found as the library finds it: $SPEECHD_ADDRESS, else the
// user's own socket, starting the service there when none answers).
//
// The library is loaded when speech is asked for (dlopen of
// libspeechd.so.2), not linked: the game then builds, installs and plays
// exactly as without speech on a machine that has no libspeechd, and the
// package only recommends speech-dispatcher. The connection is of the
// library's single mode: no thread, no work between the sentences; each
// sentence is one request the service answers at once.

#include <memory>
#include <string>
#include <string_view>

namespace xword::platform {

// Whether the library may start the user's own speech service when none
// answers, as desktop screen readers let it.
enum class StartService {
    IfNone,
    No,  // an address was named: the service there is the one to speak to
};

// Whether a sentence cuts short what is still being said.
enum class Interrupt {
    Yes,
    No,
};

class Speech {
public:
    // Opens a connection to the speech service; nothing, with `problem` set
    // to one line saying why, when there is no library or no service.
    static std::unique_ptr<Speech> open(StartService start, std::string& problem);

    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;
    ~Speech();

    // Says the text; false, with the connection given up, when the service
    // stopped answering.
    bool say(std::string_view text, Interrupt interrupt);

    struct Library;

private:
    Speech(std::unique_ptr<Library> library, void* connection);

    std::unique_ptr<Library> library_;
    void* connection_ = nullptr;
};

}  // namespace xword::platform
