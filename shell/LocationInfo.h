#pragma once

#include "platform/kits/Geocoder.h"
#include "platform/kits/LocationManager.h"
#include "shell/Location.h"
#include "shell/widgets/LMAlertView.h"

#include <functional>
#include <memory>

// Finds the device's position once, turns it into a place by reverse geocoding and hands the
// place to `overdone`; warns when location services are off or access was refused.
class LocationInfo : public kits::LocationManagerDelegate,
                     public std::enable_shared_from_this<LocationInfo> {
public:
    using Overdone = std::function<void(const std::shared_ptr<Location>& location)>;

    // Null until StartLocation has created it; it stays afterwards.
    std::shared_ptr<kits::LocationManager> locationManager() const { return locationManager_; }
    // The permission alert, created on first access.
    std::shared_ptr<LMAlertView> myNotifications();
    const Overdone& overdone() const { return overdone_; }
    void setOverdone(Overdone overdone) { overdone_ = std::move(overdone); }

    // Starts one location fix; every later call on the same object does nothing.
    void StartLocation();
    void didUpdateLocations(kits::LocationManager& manager,
                            const std::vector<kits::GeoLocation>& locations) override;
    void didFailWithError(kits::LocationManager& manager,
                          const kits::LocationError& error) override;
    void reverseGeocoder(const kits::GeoLocation& location);

private:
    std::shared_ptr<kits::LocationManager> locationManager_;
    std::shared_ptr<LMAlertView> myNotifications_;
    Overdone overdone_;
    std::unique_ptr<kits::Geocoder> geocoder_;
};
