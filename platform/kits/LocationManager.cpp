/*
 * Delivers positions to the delegate on the main loop. A start checks the shared services, builds
 * a provider and wires its events, which may come on any thread, back to the main loop through
 * post. Each start and stop raises a session counter, and a posted step runs only while its
 * session is current and the manager lives, so events from a stopped provider are dropped.
 * Permission answers update the shared authorization and notify the delegate; refusals end the
 * updates and report kDenied.
 */
#include "platform/kits/LocationManager.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kits/LocationServices.h"

namespace kits {

// Stops a running provider so it does not keep delivering once the manager is gone.
LocationManager::~LocationManager() {
    if (provider_) {
        provider_->stop();
    }
}

bool LocationManager::locationServicesEnabled() {
    return LocationServices::shared().enabled();
}

AuthorizationStatus LocationManager::authorizationStatus() {
    return LocationServices::shared().authorizationStatus();
}

void LocationManager::requestWhenInUseAuthorization() {
    // Only records the kind wanted; the status itself changes when the provider's permission
    // answer arrives.
    wantsAlways_ = false;
}

void LocationManager::requestAlwaysAuthorization() {
    wantsAlways_ = true;
}

void LocationManager::post(const std::weak_ptr<LocationManager>& manager, std::uint64_t session,
                           std::function<void(LocationManager&)> step) {
    foundation::dispatchAsyncMain([manager, session, step = std::move(step)] {
        // The weak pointer drops steps for a destroyed manager. The session check drops steps of
        // an earlier start, such as an event of session 3 arriving after stop raised the count to
        // 4.
        if (auto self = manager.lock(); self && self->session_ == session) {
            step(*self);
        }
    });
}

void LocationManager::startUpdatingLocation() {
    // While already updating, a second start is ignored and the current session stays.
    if (provider_) {
        return;
    }
    auto& services = LocationServices::shared();
    // The session is taken before the checks, so the denial posted below belongs to this start,
    // and a stop before it runs cancels it.
    const auto session = ++session_;
    const auto weak = weak_from_this();
    const auto status = services.authorizationStatus();
    // NotDetermined and the authorized states go on to the provider, which asks for access.
    if (!services.enabled() || status == AuthorizationStatus::Denied ||
        status == AuthorizationStatus::Restricted) {
        // Posted rather than called, so the delegate hears the failure on the main loop like every
        // other report.
        post(weak, session, [](LocationManager& self) {
            self.fail(LocationError::kDenied, "location access is not allowed");
        });
        return;
    }
    // Not null here, as enabled() was checked above against the same cached back-end.
    provider_ = services.makeProvider();
    LocationProvider::Events events;
    events.permission = [weak, session](LocationProvider::Permission permission) {
        post(weak, session,
             [permission](LocationManager& self) { self.permissionAnswered(permission); });
    };
    events.location = [weak, session](const GeoLocation& location) {
        post(weak, session, [location](LocationManager& self) {
            if (auto delegate = self.delegate_.lock()) {
                delegate->didUpdateLocations(self, {location});
            }
        });
    };
    events.failure = [weak, session](const std::string& reason) {
        post(weak, session, [reason](LocationManager& self) {
            self.fail(LocationError::kLocationUnknown, reason);
        });
    };
    provider_->start(desiredAccuracy_, distanceFilter_, std::move(events));
}

void LocationManager::stopUpdatingLocation() {
    // The session is raised first so posted steps of the old start drop, even when no provider is
    // running.
    ++session_;
    // provider_ is emptied before the provider is stopped, so isUpdatingLocation is already false
    // during the stop.
    if (auto provider = std::move(provider_)) {
        provider->stop();
    }
}

void LocationManager::permissionAnswered(LocationProvider::Permission permission) {
    switch (permission) {
    case LocationProvider::Permission::Granted:
        // Granted keeps the updates going and returns; only the refusals fall through to the stop
        // and the failure.
        changeStatus(wantsAlways_ ? AuthorizationStatus::AuthorizedAlways
                                  : AuthorizationStatus::AuthorizedWhenInUse);
        return;
    case LocationProvider::Permission::Denied:
        changeStatus(AuthorizationStatus::Denied);
        break;
    case LocationProvider::Permission::Restricted:
        changeStatus(AuthorizationStatus::Restricted);
        break;
    }
    // The stop raises the session, but fail is called directly rather than posted, so the delegate
    // still hears the refusal.
    stopUpdatingLocation();
    fail(LocationError::kDenied, "location access was refused");
}

void LocationManager::changeStatus(AuthorizationStatus status) {
    auto& services = LocationServices::shared();
    // An unchanged status, such as a second grant on a later start, calls no delegate.
    if (services.authorizationStatus() == status) {
        return;
    }
    services.setAuthorizationStatus(status);
    if (auto delegate = delegate_.lock()) {
        delegate->didChangeAuthorizationStatus(*this, status);
    }
}

void LocationManager::fail(int code, const std::string& description) {
    // Without a live delegate the error is dropped.
    if (auto delegate = delegate_.lock()) {
        delegate->didFailWithError(*this, LocationError{code, description});
    }
}

} // namespace kits
