// The main of the application's test programs: the application names itself to the toolkit
// and sets the allocator's bounds before any test runs, as the program does. Pages a screen loads
// by itself point at an address that refuses at once, unless a test gives its own: no test reaches
// the internet. The program ends as the application does, its work off the main loop stopped first.
#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/FreedMemory.h"
#include "platform/foundation/WorkPool.h"
#include "shell/AppConfig.h"
#include "tests/support/FixtureServer.h"

#include <cstdlib>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    foundation::AppIdentity::set(AppConfig::identity());
    foundation::FreedMemory::handBackPromptly();
    for (const char* name :
         {"QRV_STORE_PAGE_URL", "QRV_STORE_PICTURE_URL", "QRV_ARTICLE_PAGE_URL"}) {
        setenv(name, testsupport::FixtureServer::refusingUrl("/").c_str(), 0);
    }
    ::testing::InitGoogleMock(&argc, argv);
    const int code = RUN_ALL_TESTS();
    foundation::WorkPool::endAll(code);
    return code;
}
