/*
 * Keeps secrets by key behind one Backend chosen lazily by SecureStore::backend() on the first
 * get, set or remove, under the store's mutex. When a session bus is configured, libsecret is
 * loaded through SharedLibrary and the Secret Service is pinged. If it answers, a KeyringBackend
 * forwards each call to the keyring, with items matched by a single "key" attribute of the app's
 * schema. Otherwise a MemoryBackend keeps a map for the life of the store. The choice is made once
 * and is not probed again, though useInMemoryForTesting can replace it on the shared store.
 */
#include "platform/foundation/SecureStore.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/SharedLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <gio/gio.h>
#include <libsecret/secret.h>
#include <map>

namespace foundation {

namespace {

// Setting a key that exists overwrites it, and removing an absent key still answers true, since
// the key is absent afterwards.
class MemoryBackend : public SecureStore::Backend {
public:
    std::optional<std::string> get(const std::string& key) override {
        auto it = values_.find(key);
        return it == values_.end() ? std::nullopt : std::optional(it->second);
    }
    bool set(const std::string& key, const std::string& value) override {
        values_[key] = value;
        return true;
    }
    bool remove(const std::string& key) override {
        values_.erase(key);
        return true;
    }

private:
    std::map<std::string, std::string> values_;
};

// Built once, on the first call: a schema with one string attribute, "key". The attributes after
// it stay zeroed by s{}, which ends libsecret's attribute list.
const SecretSchema* secretSchema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        // Static, so the pointer stored in s.name outlives the lambda.
        static const std::string name = AppIdentity::current().identifier + ".Secret";
        s.name = name.c_str();
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "key";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// libsecret and the GLib calls around it, loaded only when a session bus may offer a keyring:
// loading them and their dependencies would cost every start, and most runs never need them.
struct SecretLibrary {
    decltype(&::secret_password_lookup_sync) lookupPassword;
    decltype(&::secret_password_store_sync) storePassword;
    decltype(&::secret_password_clear_sync) clearPassword;
    decltype(&::secret_password_free) freePassword;
    decltype(&::g_clear_error) clearError;
    decltype(&::g_bus_get_sync) busGet;
    decltype(&::g_dbus_connection_call_sync) callMethod;
    decltype(&::g_object_unref) unrefObject;
    decltype(&::g_variant_unref) unrefVariant;

    // Loaded on the first call, never unloaded; nullptr when libsecret is not there.
    static const SecretLibrary* get() {
        // The function-local static runs load() once; a failed load is kept as nullptr and never
        // retried.
        static const SecretLibrary* library = load();
        return library;
    }

private:
    static const SecretLibrary* load() {
        // The GLib functions come through libsecret's own dependencies.
        static const SharedLibrary library("libsecret-1.so.0");
        static SecretLibrary secret{};
        // The && chain stops at the first symbol missing, and then the whole library counts as
        // absent even though earlier fields were set.
        const bool bound = library.isLoaded() &&
                           library.bind("secret_password_lookup_sync", secret.lookupPassword) &&
                           library.bind("secret_password_store_sync", secret.storePassword) &&
                           library.bind("secret_password_clear_sync", secret.clearPassword) &&
                           library.bind("secret_password_free", secret.freePassword) &&
                           library.bind("g_clear_error", secret.clearError) &&
                           library.bind("g_bus_get_sync", secret.busGet) &&
                           library.bind("g_dbus_connection_call_sync", secret.callMethod) &&
                           library.bind("g_object_unref", secret.unrefObject) &&
                           library.bind("g_variant_unref", secret.unrefVariant);
        // Both statics live until exit, so the returned pointer and the function pointers in it
        // never dangle.
        return bound ? &secret : nullptr;
    }
};

// Each call is a synchronous Secret Service request. The reference stays valid because it points
// at the static SecretLibrary, which is never unloaded.
class KeyringBackend : public SecureStore::Backend {
public:
    explicit KeyringBackend(const SecretLibrary& secret) : secret_(secret) {}

    std::optional<std::string> get(const std::string& key) override {
        GError* error = nullptr;
        // The cancellable is null, and the variadic attribute list ends with nullptr.
        gchar* password =
            secret_.lookupPassword(secretSchema(), nullptr, &error, "key", key.c_str(), nullptr);
        // The error is dropped, so a failed lookup and a missing item both come back as nullopt.
        secret_.clearError(&error);
        if (!password) {
            return std::nullopt;
        }
        // The value is copied before libsecret's buffer is freed.
        std::string value(password);
        secret_.freePassword(password);
        return value;
    }
    bool set(const std::string& key, const std::string& value) override {
        GError* error = nullptr;
        // This is the label the keyring shows; for example, app name "Notes" and key "token" give
        // "Notes: token".
        const std::string label = AppIdentity::current().name + ": " + key;
        const gboolean stored =
            secret_.storePassword(secretSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                  value.c_str(), nullptr, &error, "key", key.c_str(), nullptr);
        secret_.clearError(&error);
        return stored;
    }
    bool remove(const std::string& key) override {
        GError* error = nullptr;
        // The boolean this returns is ignored and only an error counts, so clearing a key with no
        // item answers true.
        secret_.clearPassword(secretSchema(), nullptr, &error, "key", key.c_str(), nullptr);
        const bool ok = error == nullptr;
        secret_.clearError(&error);
        return ok;
    }

private:
    const SecretLibrary& secret_;
};

// True when a session bus is configured: without an address glib would try to launch a bus of
// its own.
bool sessionBusConfigured() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A non-empty address is enough to connect without glib spawning a bus.
    if (address && *address) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error_code overload makes an unreadable runtime directory count as no bus instead of
    // throwing.
    return runtime && *runtime &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// True when a Secret Service on the session bus answers a ping.
bool secretServiceAnswers(const SecretLibrary& secret) {
    GError* error = nullptr;
    GDBusConnection* bus = secret.busGet(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        secret.clearError(&error);
        return false;
    }
    constexpr int kTimeoutMs = 1000;
    // Ping answers only if a peer owns the name; the timeout bounds how long the first use of the
    // store can wait.
    GVariant* reply = secret.callMethod(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                                        "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr,
                                        G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, &error);
    // The bus is released before the reply is checked, because the reply does not need it.
    secret.unrefObject(bus);
    secret.clearError(&error);
    if (!reply) {
        return false;
    }
    secret.unrefVariant(reply);
    return true;
}

} // namespace

SecureStore& SecureStore::shared() {
    static SecureStore store;
    return store;
}

// Takes the lock so it cannot race a get or set. It replaces any backend, even a keyring one, and
// discards secrets held in memory before.
void SecureStore::useInMemoryForTesting() {
    SecureStore& store = shared();
    std::lock_guard lock(store.mutex_);
    store.backend_ = std::make_unique<MemoryBackend>();
}

SecureStore::SecureStore(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

// The caller must hold mutex_. A null backend_ means not chosen yet. The environment is checked
// first so that libsecret is loaded only when a bus may exist.
SecureStore::Backend& SecureStore::backend() {
    if (!backend_) {
        const SecretLibrary* secret = sessionBusConfigured() ? SecretLibrary::get() : nullptr;
        if (secret && secretServiceAnswers(*secret)) {
            backend_ = std::make_unique<KeyringBackend>(*secret);
        } else {
            backend_ = std::make_unique<MemoryBackend>();
        }
    }
    return *backend_;
}

std::optional<std::string> SecureStore::get(const std::string& key) {
    // The lock is held across the backend call, so keyring requests from different threads run one
    // at a time.
    std::lock_guard lock(mutex_);
    return backend().get(key);
}

bool SecureStore::set(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    return backend().set(key, value);
}

bool SecureStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    return backend().remove(key);
}

} // namespace foundation
