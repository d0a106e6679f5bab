/*
 * Talks to GeoClue over the system D-Bus through GIO functions bound at run time; when the library
 * or a symbol is missing, start reports Failed. start hands a Session to a pool task. The session
 * pushes its own main context, gets a client, subscribes to LocationUpdated, sets the client's
 * properties and starts it. It then iterates the context until the task's stop token fires, which
 * sets its flag and wakes the context, and finally stops the client. serviceAnswers checks for a
 * bus and pings the manager without asking for a client.
 */
#include "platform/kits/GeoClueDBusClient.h"

#include "platform/foundation/SharedLibrary.h"
#include "platform/foundation/WorkPool.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gio/gio.h>
#include <stop_token>
#include <utility>

namespace kits {

namespace {

constexpr const char* kService = "org.freedesktop.GeoClue2";
constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* kClientInterface = "org.freedesktop.GeoClue2.Client";
// The timeout for every call except Start, in milliseconds: 2 seconds.
constexpr int kCallTimeoutMs = 2000;
// Start waits while GeoClue's agent asks the user.
constexpr int kStartTimeoutMs = 60000;

// The GIO, GObject and GLib calls, loaded on first use and never unloaded; nullptr when GIO is
// not there.
struct Gio {
    decltype(&::g_bus_get_sync) busGet;
    decltype(&::g_dbus_connection_call_sync) call;
    decltype(&::g_dbus_connection_signal_subscribe) subscribe;
    decltype(&::g_dbus_connection_signal_unsubscribe) unsubscribe;
    decltype(&::g_dbus_error_quark) dbusErrorQuark;
    decltype(&::g_main_context_new) contextNew;
    decltype(&::g_main_context_push_thread_default) pushContext;
    decltype(&::g_main_context_pop_thread_default) popContext;
    decltype(&::g_main_context_iteration) iterate;
    decltype(&::g_main_context_wakeup) wakeup;
    decltype(&::g_main_context_unref) contextUnref;
    decltype(&::g_variant_new) variantNew;
    decltype(&::g_variant_new_string) variantString;
    decltype(&::g_variant_new_uint32) variantUint32;
    decltype(&::g_variant_get) variantGet;
    decltype(&::g_variant_lookup) variantLookup;
    decltype(&::g_variant_unref) variantUnref;
    decltype(&::g_error_free) errorFree;
    decltype(&::g_object_unref) objectUnref;

    static const Gio* get() {
        // A function-local static, so the library is bound once even when several threads call
        // here first.
        static const Gio* gio = load();
        return gio;
    }

private:
    static const Gio* load() {
        // Static, so the library stays loaded for as long as the bound pointers may be called.
        static const foundation::SharedLibrary library("libgio-2.0.so.0");
        static Gio g{};
        // The && chain stops at the first missing symbol and gives nullptr, so callers see either
        // every function bound or none.
        const bool bound = library.isLoaded() && library.bind("g_bus_get_sync", g.busGet) &&
                           library.bind("g_dbus_connection_call_sync", g.call) &&
                           library.bind("g_dbus_connection_signal_subscribe", g.subscribe) &&
                           library.bind("g_dbus_connection_signal_unsubscribe", g.unsubscribe) &&
                           library.bind("g_dbus_error_quark", g.dbusErrorQuark) &&
                           library.bind("g_main_context_new", g.contextNew) &&
                           library.bind("g_main_context_push_thread_default", g.pushContext) &&
                           library.bind("g_main_context_pop_thread_default", g.popContext) &&
                           library.bind("g_main_context_iteration", g.iterate) &&
                           library.bind("g_main_context_wakeup", g.wakeup) &&
                           library.bind("g_main_context_unref", g.contextUnref) &&
                           library.bind("g_variant_new", g.variantNew) &&
                           library.bind("g_variant_new_string", g.variantString) &&
                           library.bind("g_variant_new_uint32", g.variantUint32) &&
                           library.bind("g_variant_get", g.variantGet) &&
                           library.bind("g_variant_lookup", g.variantLookup) &&
                           library.bind("g_variant_unref", g.variantUnref) &&
                           library.bind("g_error_free", g.errorFree) &&
                           library.bind("g_object_unref", g.objectUnref);
        return bound ? &g : nullptr;
    }
};

// True when a system bus is there to connect to.
bool systemBusConfigured() {
    // An empty DBUS_SYSTEM_BUS_ADDRESS counts as unset, and the usual socket path is then checked;
    // a failed exists check only sets ec.
    const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    std::error_code ec;
    return (address && *address) || std::filesystem::exists("/run/dbus/system_bus_socket", ec);
}

// The error's D-Bus name is AccessDenied.
bool accessDenied(const Gio& gio, const GError* error) {
    // The D-Bus error domain and code identify AccessDenied, whatever the message says.
    return error && error->domain == gio.dbusErrorQuark() &&
           error->code == G_DBUS_ERROR_ACCESS_DENIED;
}

std::string message(const GError* error) {
    // Also covers a call that failed with no error set.
    return error && error->message ? error->message : "GeoClue did not answer";
}

} // namespace

struct GeoClueDBusClient::Session {
    const Gio& gio;
    // A private main context, pushed as this thread's default in run, so that signals subscribed
    // on it are dispatched only when run iterates it.
    GMainContext* context;
    Handlers handlers;
    // Atomic because the stop callback sets it on another thread while the session thread reads
    // it.
    std::atomic<bool> stopping{false};

    // The context is made here and released in the destructor; the session outlives every use
    // because the task holds it.
    Session(const Gio& g, Handlers h) : gio(g), context(g.contextNew()), handlers(std::move(h)) {}
    ~Session() { gio.contextUnref(context); }

    // A method call on the bus; null with `error` set when it fails.
    GVariant* call(GDBusConnection* bus, const char* path, const char* interface,
                   const char* method, GVariant* parameters, int timeoutMs, GError** error) const {
        return gio.call(bus, kService, path, interface, method, parameters, nullptr,
                        G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, error);
    }

    bool setProperty(GDBusConnection* bus, const std::string& path, const char* name,
                     GVariant* value, GError** error) const {
        // Properties.Set takes the interface name, the property name and a variant; the floating
        // variant from variantNew is consumed by the call.
        GVariant* reply =
            call(bus, path.c_str(), "org.freedesktop.DBus.Properties", "Set",
                 gio.variantNew("(ssv)", kClientInterface, name, value), kCallTimeoutMs, error);
        if (reply) {
            gio.variantUnref(reply);
        }
        return reply != nullptr;
    }

    // GeoClue's LocationUpdated signal: reads the new location object's properties.
    static void locationUpdated(GDBusConnection* bus, const gchar*, const gchar*, const gchar*,
                                const gchar*, GVariant* parameters, gpointer data) {
        auto* session = static_cast<Session*>(data);
        const Gio& gio = session->gio;
        const gchar* oldPath = nullptr;
        const gchar* newPath = nullptr;
        // &o borrows the two path strings from parameters without copying them; only the new path
        // is used.
        gio.variantGet(parameters, "(&o&o)", &oldPath, &newPath);
        GError* error = nullptr;
        GVariant* reply = session->call(bus, newPath, "org.freedesktop.DBus.Properties", "GetAll",
                                        gio.variantNew("(s)", "org.freedesktop.GeoClue2.Location"),
                                        kCallTimeoutMs, &error);
        // A location object whose properties cannot be read is skipped without telling the
        // handlers.
        if (!reply) {
            gio.errorFree(error);
            return;
        }
        GVariant* properties = nullptr;
        gio.variantGet(reply, "(@a{sv})", &properties);
        GeoLocation location;
        // All three properties must be present, and the && stops at the first missing one, so a
        // partial location is never reported.
        const bool complete =
            gio.variantLookup(properties, "Latitude", "d", &location.latitude) &&
            gio.variantLookup(properties, "Longitude", "d", &location.longitude) &&
            gio.variantLookup(properties, "Accuracy", "d", &location.horizontalAccuracy);
        gio.variantUnref(properties);
        gio.variantUnref(reply);
        // A signal dispatched after a stop was asked for is dropped.
        if (complete && !session->stopping) {
            session->handlers.locationUpdated(location);
        }
    }

    // Gets and starts a client, then dispatches its signals until stopped.
    void run(const std::string& desktopId, AccuracyLevel accuracy, unsigned distanceThreshold) {
        // Pushed before the bus is got and signals are subscribed, so they attach to this context;
        // popped at the end to restore the thread's default.
        gio.pushContext(context);
        GError* error = nullptr;
        GDBusConnection* bus = gio.busGet(G_BUS_TYPE_SYSTEM, nullptr, &error);
        if (bus) {
            serve(bus, desktopId, accuracy, distanceThreshold);
            gio.objectUnref(bus);
        } else {
            // No bus at all is reported as Failed with GIO's message.
            handlers.started(StartAnswer::Failed, message(error));
            gio.errorFree(error);
        }
        gio.popContext(context);
    }

    void serve(GDBusConnection* bus, const std::string& desktopId, AccuracyLevel accuracy,
               unsigned distanceThreshold) {
        GError* error = nullptr;
        // GetClient refused with AccessDenied means the service will not serve this application,
        // which is reported as ClientRefused rather than a user refusal.
        GVariant* reply = call(bus, kManagerPath, "org.freedesktop.GeoClue2.Manager", "GetClient",
                               nullptr, kCallTimeoutMs, &error);
        if (!reply) {
            handlers.started(accessDenied(gio, error) ? StartAnswer::ClientRefused
                                                      : StartAnswer::Failed,
                             message(error));
            gio.errorFree(error);
            return;
        }
        const gchar* clientPath = nullptr;
        gio.variantGet(reply, "(&o)", &clientPath);
        // The path is copied before the reply is released, because clientPath points into the
        // reply.
        const std::string path = clientPath;
        gio.variantUnref(reply);

        // Subscribed before Start, so updates sent as soon as the client runs are not missed.
        const guint subscription =
            gio.subscribe(bus, kService, kClientInterface, "LocationUpdated", path.c_str(), nullptr,
                          G_DBUS_SIGNAL_FLAGS_NONE, &Session::locationUpdated, this, nullptr);
        // The chain stops at the first failed Set, whose error is reported below; Start is then
        // not called.
        const bool configured =
            setProperty(bus, path, "DesktopId", gio.variantString(desktopId.c_str()), &error) &&
            setProperty(bus, path, "RequestedAccuracyLevel", gio.variantUint32(accuracy), &error) &&
            setProperty(bus, path, "DistanceThreshold", gio.variantUint32(distanceThreshold),
                        &error);
        // Start gets the long timeout because GeoClue's agent may be asking the user.
        reply = configured ? call(bus, path.c_str(), kClientInterface, "Start", nullptr,
                                  kStartTimeoutMs, &error)
                           : nullptr;
        if (reply) {
            gio.variantUnref(reply);
            handlers.started(StartAnswer::Started, {});
            // Each iteration blocks until a signal or a wakeup; after the stop callback sets
            // stopping and wakes the context, the loop rechecks the flag and ends.
            while (!stopping) {
                gio.iterate(context, TRUE);
            }
            // A failed Stop only leaves error set, and it is freed below.
            if (GVariant* stopped = call(bus, path.c_str(), kClientInterface, "Stop", nullptr,
                                         kCallTimeoutMs, &error)) {
                gio.variantUnref(stopped);
            }
        } else {
            // A Start refused with AccessDenied is the user's refusal, unlike the manager's
            // refusal above.
            handlers.started(accessDenied(gio, error) ? StartAnswer::AccessDenied
                                                      : StartAnswer::Failed,
                             message(error));
        }
        if (error) {
            gio.errorFree(error);
        }
        // Unsubscribed while the bus is still held; run releases it afterwards.
        gio.unsubscribe(bus, subscription);
    }
};

namespace {

// The sessions run here, one at a time: a stopped one is left to end while the next starts. As a
// session runs for as long as it is wanted, nothing waits for it but the program's end.
foundation::WorkPool& sessions() {
    // Allocated once and never deleted, so it outlives every session at the program's end.
    static auto* pool =
        new foundation::WorkPool({.threads = 1, .maxThreads = 4, .countsAsOutsideWork = false});
    return *pool;
}

} // namespace

bool GeoClueDBusClient::serviceAnswers() {
    // Without a configured system bus, GIO is not even loaded.
    const Gio* gio = systemBusConfigured() ? Gio::get() : nullptr;
    if (!gio) {
        return false;
    }
    GError* error = nullptr;
    GDBusConnection* bus = gio->busGet(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (!bus) {
        gio->errorFree(error);
        return false;
    }
    // Ping needs only an answer from the manager path, and no client is asked for.
    GVariant* reply =
        gio->call(bus, kService, kManagerPath, "org.freedesktop.DBus.Peer", "Ping", nullptr,
                  nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    // The bus is released before the reply is checked, since the reply does not depend on it.
    gio->objectUnref(bus);
    if (!reply) {
        gio->errorFree(error);
        return false;
    }
    gio->variantUnref(reply);
    return true;
}

GeoClueDBusClient::~GeoClueDBusClient() {
    stop();
}

void GeoClueDBusClient::start(const std::string& desktopId, AccuracyLevel accuracy,
                              unsigned distanceThreshold, Handlers handlers) {
    // Stopping first keeps at most one session per client; the old one is only asked to end.
    stop();
    const Gio* gio = Gio::get();
    if (!gio) {
        handlers.started(StartAnswer::Failed, "GIO cannot be loaded");
        return;
    }
    // The task holds the only reference, so the session lives until its run ends, however long
    // after stop.
    auto session = std::make_shared<Session>(*gio, std::move(handlers));
    // A start may wait long for the user's answer: stopping only asks the session to end.
    session_ =
        sessions().run([session, desktopId, accuracy, distanceThreshold](std::stop_token stop) {
            // std::stop_callback runs this on the thread that asks for the stop, or at once if the
            // stop was already asked for. Its destructor waits for a running call, so the captured
            // reference stays valid. The flag is set before the wakeup so the woken iteration sees
            // it.
            std::stop_callback stopping(stop, [&session] {
                session->stopping = true;
                session->gio.wakeup(session->context);
            });
            session->run(desktopId, accuracy, distanceThreshold);
        });
}

void GeoClueDBusClient::stop() {
    // Exchanging clears session_ before disposing, so the member never holds a disposed handle and
    // a second stop does nothing.
    std::exchange(session_, {}).dispose();
}

} // namespace kits
