#include "desktop/ApplicationMain.h"
#include "shell/AppDelegate.h"

int main(int argc, char** argv) {
    return desktop::ApplicationMain(argc, argv, [] { return std::make_shared<AppDelegate>(); });
}
