#include "app/AppDelegate.h"
#include "desktop/ApplicationMain.h"

int main(int argc, char** argv) {
    return desktop::ApplicationMain(argc, argv, [] { return std::make_shared<AppDelegate>(); });
}
