#pragma once

namespace foundation {

// A key only T can make: a constructor that takes it can be called from T's own factory alone, so
// std::make_shared elsewhere cannot skip the set-up that factory does.
template <class T> class Passkey {
    friend T;
    explicit Passkey() = default;
};

} // namespace foundation
