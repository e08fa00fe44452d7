#include "platform/window/speech.hpp"

#include <dlfcn.h>
#include <libspeechd.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <csignal>
#include <cstdlib>

namespace xword::platform {

namespace {

constexpr const char* kLibraryName = "libspeechd.so.2";

// How long the service may take to take a sentence before the window gives
// it up and plays on silent.
constexpr timeval kAnswerTimeout{.tv_sec = 2, .tv_usec = 0};

}  // namespace

// The library's functions, looked up by name; the header gives their types.
struct Speech::Library {
    void* handle = nullptr;
    decltype(&::spd_open2) open = nullptr;
    decltype(&::spd_say) say = nullptr;
    decltype(&::spd_cancel) cancel = nullptr;
    decltype(&::spd_close) close = nullptr;

    ~Library()
    {
        if (handle)
            dlclose(handle);
    }
};

namespace {

template <typename Function>
bool lookUp(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

}  // namespace

std::unique_ptr<Speech> Speech::open(StartService start, std::string& problem)
{
    auto library = std::make_unique<Library>();
    library->handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library->handle) {
        problem = std::string("no ") + kLibraryName + " (install speech-dispatcher)";
        return nullptr;
    }
    if (!lookUp(library->handle, "spd_open2", library->open) || !lookUp(library->handle, "spd_say", library->say) ||
        !lookUp(library->handle, "spd_cancel", library->cancel) ||
        !lookUp(library->handle, "spd_close", library->close)) {
        problem = std::string(kLibraryName) + " lacks the functions it should have";
        return nullptr;
    }
    char* error = nullptr;
    const int autospawn = start == StartService::IfNone ? 1 : 0;
    SPDConnection* connection =
        library->open("xword11", "main", nullptr, SPD_MODE_SINGLE, nullptr, autospawn, &error);
    if (!connection) {
        problem = std::string("the speech service does not answer") + (error ? std::string(": ") + error : "");
        std::free(error);
        return nullptr;
    }
    std::free(error);
    // A service that goes away must not end the game: a write to its closed
    // socket fails instead of raising SIGPIPE, and one that stops answering
    // is given up after the time-out.
    std::signal(SIGPIPE, SIG_IGN);
    setsockopt(connection->socket, SOL_SOCKET, SO_RCVTIMEO, &kAnswerTimeout, sizeof kAnswerTimeout);
    setsockopt(connection->socket, SOL_SOCKET, SO_SNDTIMEO, &kAnswerTimeout, sizeof kAnswerTimeout);
    return std::unique_ptr<Speech>(new Speech(std::move(library), connection));
}

Speech::Speech(std::unique_ptr<Library> library, void* connection)
    : library_(std::move(library))
    , connection_(connection)
{
}

Speech::~Speech()
{
    if (connection_)
        library_->close(static_cast<SPDConnection*>(connection_));
}

bool Speech::say(std::string_view text, Interrupt interrupt)
{
    if (!connection_)
        return false;
    auto* connection = static_cast<SPDConnection*>(connection_);
    const std::string line(text);
    if ((interrupt == Interrupt::Yes && library_->cancel(connection) != 0) ||
        library_->say(connection, SPD_TEXT, line.c_str()) < 0) {
        library_->close(connection);
        connection_ = nullptr;
        return false;
    }
    return true;
}

}  // namespace xword::platform
