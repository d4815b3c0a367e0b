// The fuel-full reminder shown and closed over a real session bus that the test starts, with a
// notification service of the test's own listening on it.
#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "online/Mobilenotification.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/DataFolder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/fakes/FakeDesktop.hpp"
#include "platform/services/notifications/DesktopNotifications.hpp"
#include "platform/services/notifications/backends/LibnotifyBus.hpp"
#include "platform/services/notifications/backends/SystemdUserTimers.hpp"

// Sends the reminder through real D-Bus messages instead of a faked desktop. A private dbus-daemon
// is started, its address goes into the environment, and a listener on its own thread takes the
// notification service's name and records what is shown and closed. One test lets the game show
// the due reminder itself; the other runs the timer's command as a separate process. The order
// matters: first the bus, then the listener, and only then the game's notification service, which
// must find both in place. Both tests skip when the programs they need are not installed.
extern char** environ;

namespace rd {
namespace {

// A session bus of the test's own: dbus-daemon with its address read from a pipe.
class SessionBus {
  public:
    // Starts the daemon and blocks until it has printed its address. On a failure the address
    // stays empty, which the tests check before going on.
    explicit SessionBus(const std::string& daemon) {
        int ends[2];
        if (pipe(ends) != 0) return;
        // The daemon is told the number of the pipe's write end. A descriptor made by plain pipe()
        // stays open across the spawn under the same number, so the child can write to it.
        const std::string printTo = "--print-address=" + std::to_string(ends[1]);
        // Without forking, the daemon keeps the process id that the spawn returned, and the
        // destructor can signal and await that very process.
        std::vector<std::string> args{daemon, "--session", "--nofork", printTo};
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, daemon.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        // The parent must give up its copy of the write end. Otherwise a daemon that died without
        // printing would never bring the read below to end of file, and the constructor would
        // hang.
        close(ends[1]);
        char buffer[512];
        std::string line;
        ssize_t got = 0;
        // A read may deliver only part of the line, so pieces are collected until a newline comes,
        // the pipe ends (0) or the read fails (-1).
        while (line.find('\n') == std::string::npos &&
               (got = read(ends[0], buffer, sizeof buffer)) > 0)
            line.append(buffer, static_cast<std::size_t>(got));
        close(ends[0]);
        address_ = line.substr(0, line.find('\n'));
    }
    ~SessionBus() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting after the signal collects the exit status, so no zombie process stays behind
            // for the rest of the test run.
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }

  private:
    pid_t pid_ = 0;
    std::string address_;
};

// GDBus checks the arguments of incoming calls against this description before calling the
// handler, so the format strings in OnCall must be kept in step with the types given here.
constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

// The desktop's notification service, as far as the game uses it: what was shown, what closed.
class NotificationListener {
  public:
    struct Shown {
        std::uint32_t id;
        std::string app, summary, body;
    };

    // Returns only when the thread has reported success or failure. The wait tests the flags
    // first, so a report made before the wait began isn't missed.
    explicit NotificationListener(const std::string& address) {
        thread_ = std::thread([this, address] { Run(address); });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return ready_ || failed_; });
    }
    ~NotificationListener() {
        if (loop_) g_main_loop_quit(loop_);
        thread_.join();
    }
    bool ready() const { return ready_; }
    // Gives a copy made under the lock, because the listener's thread may append to the list at
    // any moment. The list only grows, so its size counts everything shown so far.
    std::vector<Shown> shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    std::vector<std::uint32_t> closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

  private:
    void Run(const std::string& address) {
        GMainContext* context = g_main_context_new();
        // GDBus delivers an object's calls in the context that was the thread's default when the
        // object was registered. The push therefore has to come before the registration, and the
        // loop has to run this same context.
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        // Opens a connection of the listener's own from the address, rather than the process-wide
        // shared one, so that the game's side talks to it across the bus like any other client.
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        // A failed connection gives a null node as well, which skips the registration and ends in
        // failed_ below.
        GDBusNodeInfo* node =
            connection ? g_dbus_node_info_new_for_xml(kInterface, &error) : nullptr;
        static const GDBusInterfaceVTable vtable{
            &NotificationListener::OnCall, nullptr, nullptr, {}};
        if (node) {
            // The object is registered before the name is requested, so nobody can reach the
            // service by its name and find no object there.
            g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                              node->interfaces[0], &vtable, this, nullptr, &error);
            // Owning the name synchronously: the test goes on only once the service is up.
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u), nullptr,
                G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
            if (reply) g_variant_unref(reply);
        }
        {
            std::lock_guard lock(mutex_);
            // An error from any of the steps above turns this false. Exactly one of the two flags
            // ends up set, which is what releases the waiting constructor.
            ready_ = node && !error;
            failed_ = !ready_;
            if (error) g_error_free(error);
        }
        changed_.notify_all();
        if (ready_) {
            loop_ = g_main_loop_new(context, FALSE);
            // Calls that arrive before the loop runs wait in the context and are handled once it
            // starts. The loop blocks here until the destructor asks it to quit.
            g_main_loop_run(loop_);
            g_main_loop_unref(loop_);
        }
        // Each release is guarded, because a failed start comes through here with the node, or
        // both, still null.
        if (node) g_dbus_node_info_unref(node);
        if (connection) g_object_unref(connection);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // Runs on the listener's thread, out of its main loop. Each branch has to answer the
    // invocation exactly once: the answer uses it up, and a caller left without one would wait
    // until its timeout.
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer self) {
        auto& listener = *static_cast<NotificationListener*>(self);
        const std::string name = method;
        if (name == "Notify") {
            const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
            guint32 replaces = 0;
            // The & in the format borrows the texts from the parameters instead of copying them,
            // so they are valid only during this call; the strings in Shown make the lasting
            // copies. Null targets skip the actions, the hints and the timeout.
            g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary,
                          &body, nullptr, nullptr, nullptr);
            std::lock_guard lock(listener.mutex_);
            const std::uint32_t id = ++listener.nextId_;
            listener.shown_.push_back({id, app, summary, body});
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        } else if (name == "CloseNotification") {
            guint32 id = 0;
            g_variant_get(parameters, "(u)", &id);
            {
                std::lock_guard lock(listener.mutex_);
                listener.closed_.push_back(id);
            }
            // A null value stands for an empty answer, as this method is declared without results.
            g_dbus_method_invocation_return_value(invocation, nullptr);
        } else if (name == "GetCapabilities") {
            const gchar* none[] = {nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", none));
        } else {
            // Only GetServerInformation can end up here: GDBus itself refuses methods that the
            // interface description doesn't name.
            g_dbus_method_invocation_return_value(
                invocation, g_variant_new("(ssss)", "listener", "test", "1", "1.2"));
        }
    }

    // Started in the constructor's body and not in an initialiser, because Run uses the members
    // declared below, which must exist by then.
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
    bool failed_ = false;
    GMainLoop* loop_ = nullptr;
    // Raised before use, so the first notification gets 701 and the second 702. Such an id can't
    // be mistaken for a count or for an unset 0.
    std::uint32_t nextId_ = 700;
    std::vector<Shown> shown_;
    std::vector<std::uint32_t> closed_;
};

TEST(ReminderOverSessionBus, TwoStartsShowTheDueReminderOnceAndCloseItAtTheNextStart) {
    const std::string daemon = FindProgram("dbus-daemon");
    if (daemon.empty()) GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus)";
    SessionBus bus(daemon);
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon gave no address";
    // Set before the service below is made, so that its bus client and any child process find the
    // private bus and not the desktop's own.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    NotificationListener listener(bus.address());
    ASSERT_TRUE(listener.ready());

    // Once frozen, the game's clock moves only through AdvanceSeconds, which makes the step of one
    // second around the due time exact.
    Clock::Freeze(Clock::SystemNow());
    TemporaryFolder folder;
    auto timers = std::make_shared<FakeTimerBook>();
    timers->refuse = true;  // no service manager: the data folder keeps the reminder
    Engine engine(1);
    auto* service = engine.AddSystem(std::make_unique<DesktopNotifications>(
        folder.path(), std::make_unique<FakeUserTimers>(timers),
        std::make_unique<LibnotifyBus>("Rescue Drive"), std::vector<std::string>{}));
    // Each call adds a new component, as a new start of the menu would. The frame lets it run and
    // the wait lets its requests finish, so the checks that follow see the outcome.
    const auto startMenu = [&] {
        GameObject::Create("Menu")->AddComponent<Mobilenotification>();
        engine.RunFrame(1.0 / 60);
        service->WaitUntilIdle();
    };

    startMenu();
    // 150 minutes are 9000 s, so this stops at 8999.
    Clock::AdvanceSeconds(150 * 60 - 1);
    engine.RunFrame(1.0 / 60);
    service->WaitUntilIdle();
    EXPECT_TRUE(listener.shown().empty()) << "a second early";
    Clock::AdvanceSeconds(1);
    // Several frames past the due time: a reminder shown again on each frame would make the list
    // longer than one.
    for (int frame = 0; frame < 3; ++frame)
        engine.RunFrame(1.0 / 60);
    service->WaitUntilIdle();
    const auto shown = listener.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].app, "Rescue Drive");
    EXPECT_EQ(shown[0].summary, "Fuel Tank is Full");
    EXPECT_EQ(shown[0].body, "Now its time to save people's lives\xF0\x9F\x98\x8D");

    Clock::AdvanceSeconds(3600);
    startMenu();
    // The whole list is compared, so this also shows that the first start closed nothing.
    EXPECT_EQ(listener.closed(), (std::vector<std::uint32_t>{shown[0].id}));
    // The one reminder left is due 150 minutes after this start.
    Clock::AdvanceSeconds(150 * 60 - 1);
    engine.RunFrame(1.0 / 60);
    service->WaitUntilIdle();
    // Still only the first reminder, which shows that the second start counted its 150 minutes
    // anew and left no earlier one waiting.
    EXPECT_EQ(listener.shown().size(), 1u);
    Clock::AdvanceSeconds(1);
    engine.RunFrame(1.0 / 60);
    service->WaitUntilIdle();
    EXPECT_EQ(listener.shown().size(), 2u);
    // The clock is static, so a frozen time would carry over into the tests that run after this
    // one.
    Clock::Reset();
}

// What the user's service manager does when the timer fires: runs its command with the standard
// output appended to the timer's output file. The exit status, or -1.
int RunAsTheManagerWould(const TimedCommand& timed) {
    // A copy, because the argument list wants writable character pointers and the command passed
    // in is const.
    std::vector<std::string> args = timed.command;
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened in the child as its standard output, created if absent and otherwise appended to. The
    // id printed by the sender lands in the file that the timer names.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, timed.output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t child = 0;
    // The first argument must be a full path, since posix_spawn doesn't search PATH. Passing
    // environ gives the child the bus address set by the test.
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn reports a failure through its return value, and then there is no child to wait
    // for.
    if (failed != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit status and counts as -1, which can't be confused with
    // a real status of 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The desktop's real sender, run as the timer runs it: the id it prints is the one the next
// start closes.
TEST(ReminderOverSessionBus, AReminderTheManagersTimerShowedIsClosedAtTheNextStart) {
    const std::string daemon = FindProgram("dbus-daemon");
    const std::string sender = FindProgram("notify-send");
    if (daemon.empty() || sender.empty())
        GTEST_SKIP()
            << "dbus-daemon or notify-send is not installed (packages dbus, libnotify-bin)";
    SessionBus bus(daemon);
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon gave no address";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    NotificationListener listener(bus.address());
    ASSERT_TRUE(listener.ready());

    Clock::Freeze(Clock::SystemNow());
    TemporaryFolder folder;
    auto timers = std::make_shared<FakeTimerBook>();
    Engine engine(1);
    // Here the faked timers accept the reminder, and the command they keep is the real sender's,
    // built from the path found above.
    auto* service = engine.AddSystem(std::make_unique<DesktopNotifications>(
        folder.path(), std::make_unique<FakeUserTimers>(timers),
        std::make_unique<LibnotifyBus>("Rescue Drive"),
        DesktopNotifications::NotifySend(sender, "Rescue Drive")));
    const auto startMenu = [&] {
        GameObject::Create("Menu")->AddComponent<Mobilenotification>();
        engine.RunFrame(1.0 / 60);
        service->WaitUntilIdle();
    };

    startMenu();
    const auto active = timers->Active();
    ASSERT_EQ(active.size(), 1u);
    // The game's clock is never moved in this test, so the game has no due reminder of its own to
    // show. The one notification heard comes from this process.
    ASSERT_EQ(RunAsTheManagerWould(active[0]), 0);  // 150 minutes later, the game closed
    const auto shown = listener.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].summary, "Fuel Tank is Full");
    EXPECT_TRUE(listener.closed().empty());

    startMenu();
    // The id was given out by the listener and printed by a separate process, so closing the right
    // one means that the service picked it up from there.
    EXPECT_EQ(listener.closed(), (std::vector<std::uint32_t>{shown[0].id}));
    Clock::Reset();
}

}  // namespace
}  // namespace rd
