#pragma once

#include <concepts>
#include <memory>

namespace foundation {

// Base of the objects held by shared_ptr (views, controllers, view models): typed access to the
// pointers that own this object, for closures and targets. Both are empty before the object is
// owned by a shared_ptr.
template <class Base> class SharedObject : public std::enable_shared_from_this<Base> {
public:
    template <std::derived_from<Base> T = Base> std::shared_ptr<T> sharedSelf() {
        return std::static_pointer_cast<T>(this->weak_from_this().lock());
    }
    template <std::derived_from<Base> T = Base> std::weak_ptr<T> weakSelf() {
        return sharedSelf<T>();
    }
};

} // namespace foundation
