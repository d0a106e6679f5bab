/*
 * StartLocation creates the location manager once, asks for authorization and starts updates. The
 * first reported fix stops the updates and is reverse geocoded. The first placemark's address
 * fields then become a Location handed to overdone. A refused-access error shows the settings
 * alert. Disabled location services instead show a one-button alert on the top-most screen.
 */
#include "shell/LocationInfo.h"

#include "platform/ui/controllers/AlertController.h"
#include "platform/ui/controllers/Application.h"
#include "shell/AppConfig.h"
#include "shell/ShowTip.h"

namespace {

constexpr double kDistanceFilter = 100;

// A key the placemark lacks gives an empty optional, so that Location field stays missing instead
// of holding empty text.
Location::Text addressValue(const kits::Placemark& placemark, const std::string& key) {
    auto it = placemark.addressDictionary.find(key);
    return it == placemark.addressDictionary.end() ? std::nullopt : Location::Text(it->second);
}

} // namespace

std::shared_ptr<LMAlertView> LocationInfo::myNotifications() {
    // The alert is built once and reused, so repeated refusals show the same alert object.
    if (!myNotifications_) {
        myNotifications_ = LMAlertView::initWithTitle(
            "提示", "请前往设置界面找到乐邻宝并打开定位功能，以便为您提供更好的服务！", "取消",
            "前往");
        myNotifications_->setLeftBlock([] {});
        myNotifications_->setRightBlock(
            [] { ui::Application::shared().openURL("prefs:root=com.norvatech.qhtw"); });
    }
    return myNotifications_;
}

void LocationInfo::StartLocation() {
    // With services off no manager is made, so a later call, after services are turned on, can
    // still start a fix.
    if (!kits::LocationManager::locationServicesEnabled()) {
        auto alert = std::make_shared<ui::AlertController>("", "您没有开启定位功能");
        alert->addAction("确定", ui::AlertActionStyle::Cancel);
        if (auto top = ShowTip::appRootViewController()) {
            top->presentViewController(alert, true);
        }
        return;
    }
    // A manager already exists because a fix was started before. Nothing restarts it, even after
    // that first fix has ended.
    if (locationManager_) {
        return;
    }
    locationManager_ = std::make_shared<kits::LocationManager>();
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->requestAlwaysAuthorization();
    // weak_from_this is empty unless this object is owned by a shared_ptr, so it must be owned
    // that way when StartLocation runs.
    locationManager_->setDelegate(weak_from_this());
    locationManager_->setDesiredAccuracy(kits::LocationManager::kAccuracyBest);
    locationManager_->setDistanceFilter(kDistanceFilter);
    // Heading updates are not started: nothing reads them.
    locationManager_->startUpdatingLocation();
}

void LocationInfo::didUpdateLocations(kits::LocationManager& manager,
                                      const std::vector<kits::GeoLocation>& locations) {
    // Stopping on the first report makes this a single fix. The newest location, which is last in
    // the list, is the one geocoded.
    manager.stopUpdatingLocation();
    if (!locations.empty()) {
        reverseGeocoder(locations.back());
    }
}

void LocationInfo::didFailWithError(kits::LocationManager&, const kits::LocationError& error) {
    if (error.code == kits::LocationError::kDenied) {
        myNotifications()->show();
    }
}

void LocationInfo::reverseGeocoder(const kits::GeoLocation& location) {
    geocoder_ = std::make_unique<kits::Geocoder>(AppConfig::shared().geocoderUrl());
    std::weak_ptr<LocationInfo> weak = weak_from_this();
    geocoder_->reverseGeocodeLocation(
        location, [weak](const std::vector<kits::Placemark>& placemarks,
                         const std::optional<kits::LocationError>& error) {
            auto self = weak.lock();
            // The owner may be gone when the geocoder answers. In that case, and on an error or an
            // empty answer, overdone is never called.
            if (!self || error || placemarks.empty()) {
                return;
            }
            const kits::Placemark& placemark = placemarks.front();
            auto place = std::make_shared<Location>();
            place->setCountry(addressValue(placemark, "Country"));
            place->setProvince(addressValue(placemark, "State"));
            place->setCity(addressValue(placemark, "City"));
            place->setSubLocality(addressValue(placemark, "SubLocality"));
            place->setStreet(addressValue(placemark, "Street"));
            if (self->overdone_) {
                self->overdone_(place);
            }
        });
}
