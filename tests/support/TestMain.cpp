// The main of the application's test programs: the application names itself to the toolkit
// before any test runs, as the program does.
#include "platform/foundation/AppIdentity.h"
#include "shell/AppConfig.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    foundation::AppIdentity::set(AppConfig::identity());
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
