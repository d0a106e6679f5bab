#pragma once

#include <optional>
#include <string>

// A place found by reverse geocoding: country, province, city, district and street, each
// missing when the geocoder did not know it.
class Location {
public:
    using Text = std::optional<std::string>;

    const Text& country() const { return country_; }
    void setCountry(Text value) { country_ = std::move(value); }
    const Text& province() const { return province_; }
    void setProvince(Text value) { province_ = std::move(value); }
    const Text& city() const { return city_; }
    void setCity(Text value) { city_ = std::move(value); }
    const Text& subLocality() const { return subLocality_; }
    void setSubLocality(Text value) { subLocality_ = std::move(value); }
    const Text& street() const { return street_; }
    void setStreet(Text value) { street_ = std::move(value); }

private:
    Text country_;
    Text province_;
    Text city_;
    Text subLocality_;
    Text street_;
};
