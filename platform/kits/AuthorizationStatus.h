#pragma once

namespace kits {

// Whether the application may use the device's position.
enum class AuthorizationStatus {
    NotDetermined,
    // The system allows no location access to the application (nobody can change it).
    Restricted,
    Denied,
    AuthorizedAlways,
    AuthorizedWhenInUse,
};

} // namespace kits
