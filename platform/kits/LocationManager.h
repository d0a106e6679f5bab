#pragma once

#include "platform/kits/AuthorizationStatus.h"
#include "platform/kits/LocationManagerDelegate.h"
#include "platform/kits/LocationProvider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kits {

// Delivers the device's position to its delegate on the main run loop, once access is granted.
//
// Access is asked for with the first start: the requests only say which kind the application
// wants. A refusal reports LocationError::kDenied and ends the updates.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    // The best accuracy there is; every position, however little the device moved.
    static constexpr double kAccuracyBest = -1;
    static constexpr double kDistanceFilterNone = -1;

    LocationManager() = default;
    ~LocationManager();

    static bool locationServicesEnabled();
    static AuthorizationStatus authorizationStatus();

    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();

    std::weak_ptr<LocationManagerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // In metres.
    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }
    double distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(double metres) { distanceFilter_ = metres; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return provider_ != nullptr; }

private:
    // Runs the step on the main loop while the start it belongs to is still current.
    static void post(const std::weak_ptr<LocationManager>& manager, std::uint64_t session,
                     std::function<void(LocationManager&)> step);
    void permissionAnswered(LocationProvider::Permission permission);
    void changeStatus(AuthorizationStatus status);
    void fail(int code, const std::string& description);

    std::weak_ptr<LocationManagerDelegate> delegate_;
    double desiredAccuracy_ = kAccuracyBest;
    double distanceFilter_ = kDistanceFilterNone;
    bool wantsAlways_ = false;
    std::shared_ptr<LocationProvider> provider_;
    std::uint64_t session_ = 0;
};

} // namespace kits
