#include "platform/foundation/SecureStore.h"

#include <cstdlib>
#include <filesystem>
#include <gio/gio.h>
#include <libsecret/secret.h>
#include <map>

namespace foundation {

namespace {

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

const SecretSchema* secretSchema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.qrv.Secret";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "key";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

class KeyringBackend : public SecureStore::Backend {
public:
    std::optional<std::string> get(const std::string& key) override {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(secretSchema(), nullptr, &error, "key",
                                                    key.c_str(), nullptr);
        g_clear_error(&error);
        if (!secret) {
            return std::nullopt;
        }
        std::string value(secret);
        secret_password_free(secret);
        return value;
    }
    bool set(const std::string& key, const std::string& value) override {
        GError* error = nullptr;
        const std::string label = "QRV: " + key;
        const gboolean stored =
            secret_password_store_sync(secretSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                       value.c_str(), nullptr, &error, "key", key.c_str(), nullptr);
        g_clear_error(&error);
        return stored;
    }
    bool remove(const std::string& key) override {
        GError* error = nullptr;
        secret_password_clear_sync(secretSchema(), nullptr, &error, "key", key.c_str(), nullptr);
        const bool ok = error == nullptr;
        g_clear_error(&error);
        return ok;
    }
};

// True when a session bus is configured and a Secret Service on it answers a ping.
bool secretServiceAnswers() {
    // Without an address glib would try to launch a bus of its own.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::error_code ec;
        if (!runtime || !*runtime ||
            !std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec)) {
            return false;
        }
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    constexpr int kTimeoutMs = 1000;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.DBus.Peer",
        "Ping", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, &error);
    g_object_unref(bus);
    g_clear_error(&error);
    if (!reply) {
        return false;
    }
    g_variant_unref(reply);
    return true;
}

} // namespace

SecureStore& SecureStore::shared() {
    static SecureStore store;
    return store;
}

void SecureStore::useInMemoryForTesting() {
    SecureStore& store = shared();
    std::lock_guard lock(store.mutex_);
    store.backend_ = std::make_unique<MemoryBackend>();
}

SecureStore::SecureStore(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

SecureStore::Backend& SecureStore::backend() {
    if (!backend_) {
        if (secretServiceAnswers()) {
            backend_ = std::make_unique<KeyringBackend>();
        } else {
            backend_ = std::make_unique<MemoryBackend>();
        }
    }
    return *backend_;
}

std::optional<std::string> SecureStore::get(const std::string& key) {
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
