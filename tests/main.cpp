#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Headless unless a display platform is asked for (CTest discovery runs this during builds).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VIRESKA_OFFSCREEN_SCREENS);
    platform::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
