#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace foundation {

// Secrets by key: in the desktop keyring when a Secret Service answers, else in memory for
// this run only. Never written to disk in the clear. Thread-safe.
class SecureStore {
public:
    // Where the secrets are kept.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual std::optional<std::string> get(const std::string& key) = 0;
        virtual bool set(const std::string& key, const std::string& value) = 0;
        // True when the key is absent afterwards.
        virtual bool remove(const std::string& key) = 0;
    };

    static SecureStore& shared();
    // Makes shared() keep secrets in a fresh in-memory store, skipping the keyring.
    static void useInMemoryForTesting();
    // A store that looks for the keyring on first use; the given backend instead, if any.
    explicit SecureStore(std::unique_ptr<Backend> backend = nullptr);

    // set and remove answer false when the backend fails.
    std::optional<std::string> get(const std::string& key);
    bool set(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

private:
    Backend& backend();

    std::mutex mutex_;
    std::unique_ptr<Backend> backend_;
};

} // namespace foundation
