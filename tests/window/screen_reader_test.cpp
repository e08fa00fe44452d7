// Whether the desktop's screen reader is on, asked on a session bus of the
// test's own (a dbus-daemon started and stopped here) where a stand-in for
// the accessibility bus or the desktop portal answers; and no answer at all
// without a bus to ask, or with one that would have to be started.

#include "platform/window/screen_reader.hpp"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// POSIX leaves this declaration to the program. It stands outside the namespaces because inside
// them it would name another variable, not the C library's. The daemon gets it as its environment.
extern char** environ;

namespace xword::platform {
namespace {

// A session bus of the test's own, listening in the test's directory.
class PrivateBus {
public:
    // Nothing is thrown when the daemon can't be started or its socket doesn't appear; running()
    // tells afterwards, so a test asks it before using the address.
    PrivateBus()
    {
        const std::filesystem::path here = std::filesystem::current_path();
        // The socket lies in the directory that is current now. running() looks for "bus" by a
        // relative path, so the working directory must stay the same while the bus lives.
        address_ = "unix:path=" + (here / "bus").string();
        std::ofstream config(here / "bus.conf");
        config << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig><type>session</type><listen>"
               << address_
               << "</listen><policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\"/>"
                  "<allow receive_sender=\"*\"/><allow own=\"*\"/>"
                  "</policy></busconfig>\n";
        // Closed before the spawn, so that the whole text is in the file, not in the stream's
        // buffer, when the daemon reads it.
        config.close();
        const std::string configOption = "--config-file=" + (here / "bus.conf").string();
        // With --nofork the daemon stays the process that was spawned, so pid_ is the one the
        // destructor has to end. The null pointer closes the list.
        char* const arguments[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configOption.c_str()),
                                   const_cast<char*>("--nofork"), nullptr};
        // The bus's own complaints (it may not raise its file limit) go nowhere.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid_, "dbus-daemon", &quiet, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            // A failed spawn leaves the pid unspecified. Zero makes running() false and keeps the
            // destructor from signalling: kill with pid 0 would reach the test's own process
            // group.
            pid_ = 0;
            return;
        }
        // At most 100 waits of 20 ms, about two seconds, for the socket file to appear.
        for (int tries = 0; tries < 100 && !std::filesystem::exists(here / "bus"); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~PrivateBus()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Collects the ended child, so that no zombie stays and the daemon is gone when the
            // destructor returns.
            waitpid(pid_, nullptr, 0);
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool running() const { return pid_ > 0 && std::filesystem::exists("bus"); }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = 0;
    std::string address_;
};

// How a stand-in service answers the question asked of it.
enum class Wrapping { Variant, VariantInVariant };

// A service on the bus that owns `name` and answers every method call with
// the boolean given, in a variant (Properties.Get) or in two (the portal's
// Read), until it goes.
class StandIn {
public:
    // The name is asked for before the thread starts, so registering and requesting don't compete
    // with serve() for the connection's messages. If the connection can't be opened, there is no
    // thread and the destructor has nothing to close.
    StandIn(const std::string& address, const char* name, bool answer, Wrapping wrapping)
    {
        DBusError error;
        dbus_error_init(&error);
        // A private connection, since libdbus hands out its shared one again for the same address,
        // and only a private one may be closed by its user.
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (connection_ && dbus_bus_register(connection_, &error))
            dbus_bus_request_name(connection_, name, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
        dbus_error_free(&error);
        if (!connection_)
            return;
        thread_ = std::thread([this, answer, wrapping] { serve(answer, wrapping); });
    }
    ~StandIn()
    {
        // The order matters: the thread uses connection_ until it is joined, so the flag comes
        // first, then the join, then the close. serve() sees the flag after a wait of 20 ms at
        // most when the bus is quiet.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (connection_) {
            // libdbus wants a private connection closed before its last reference is dropped.
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    int questions() const { return questions_; }

private:
    void serve(bool answer, Wrapping wrapping)
    {
        // Returns false once the connection is lost, which ends the thread without stop_. It only
        // reads and writes; the messages stay queued for the loop below.
        while (!stop_ && dbus_connection_read_write(connection_, 20)) {
            while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
                // The bus also sends signals, such as the one that a name was acquired. They get
                // no reply and must not be counted as questions.
                if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                    // Counted before the reply goes out, so whoever has the answer already finds
                    // its question in questions().
                    ++questions_;
                    reply(message, answer, wrapping);
                }
                dbus_message_unref(message);
            }
        }
    }

    void reply(DBusMessage* call, bool answer, Wrapping wrapping)
    {
        DBusMessage* reply = dbus_message_new_method_return(call);
        DBusMessageIter iterator;
        DBusMessageIter outer;
        DBusMessageIter inner;
        // libdbus reads a boolean through a pointer to dbus_bool_t, which is wider than a C++
        // bool.
        dbus_bool_t value = answer ? TRUE : FALSE;
        dbus_message_iter_init_append(reply, &iterator);
        if (wrapping == Wrapping::Variant) {
            dbus_message_iter_open_container(&iterator, DBUS_TYPE_VARIANT, "b", &outer);
            dbus_message_iter_append_basic(&outer, DBUS_TYPE_BOOLEAN, &value);
            dbus_message_iter_close_container(&iterator, &outer);
        } else {
            // The signature names what the variant holds: "v" for the outer one, "b" for the
            // inner. The inner one must be closed before the outer.
            dbus_message_iter_open_container(&iterator, DBUS_TYPE_VARIANT, "v", &outer);
            dbus_message_iter_open_container(&outer, DBUS_TYPE_VARIANT, "b", &inner);
            dbus_message_iter_append_basic(&inner, DBUS_TYPE_BOOLEAN, &value);
            dbus_message_iter_close_container(&outer, &inner);
            dbus_message_iter_close_container(&iterator, &outer);
        }
        dbus_connection_send(connection_, reply, nullptr);
        dbus_connection_flush(connection_);
        dbus_message_unref(reply);
    }

    DBusConnection* connection_ = nullptr;
    std::thread thread_;
    // Set by the test's thread and read by the serving one, hence atomic; questions_ goes the
    // other way.
    std::atomic<bool> stop_ = false;
    std::atomic<int> questions_ = 0;
};

constexpr const char* kAccessibilityBus = "org.a11y.Bus";
constexpr const char* kPortal = "org.freedesktop.portal.Desktop";

TEST(ScreenReader, TheDesktopSaysWhetherItIsOn)
{
    const PrivateBus bus;
    ASSERT_TRUE(bus.running()) << "no dbus-daemon of the test's own";
    {
        const StandIn accessibility(bus.address(), kAccessibilityBus, true, Wrapping::Variant);
        EXPECT_TRUE(desktopScreenReaderOn(bus.address()));
        EXPECT_EQ(accessibility.questions(), 1);
    }
    {
        // A no from the accessibility bus doesn't settle it: the portal is asked as well, once,
        // and its yes counts.
        const StandIn accessibility(bus.address(), kAccessibilityBus, false, Wrapping::Variant);
        const StandIn portal(bus.address(), kPortal, true, Wrapping::VariantInVariant);
        EXPECT_TRUE(desktopScreenReaderOn(bus.address()));
        EXPECT_EQ(portal.questions(), 1);
    }
    {
        const StandIn portal(bus.address(), kPortal, false, Wrapping::VariantInVariant);
        EXPECT_FALSE(desktopScreenReaderOn(bus.address()));
    }
    // Nobody on the bus to answer: no.
    EXPECT_FALSE(desktopScreenReaderOn(bus.address()));
}

TEST(ScreenReader, NoBusToAskIsNo)
{
    EXPECT_FALSE(desktopScreenReaderOn(""));
    // An autolaunch address tells libdbus to find or start a bus by itself.
    EXPECT_FALSE(desktopScreenReaderOn("autolaunch:"));
    EXPECT_FALSE(desktopScreenReaderOn("unix:path=" + (std::filesystem::current_path() / "nobody").string()));
}

}  // namespace
}  // namespace xword::platform
