// Every test program starts with a writable folder of its own, so that no test reaches the
// player's data, and with the local time zone fixed so that dates read the same everywhere.
#include "support/TempDir.h"

#include "Engine/io/FileUtils.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("TZ", "UTC", 1);
    tzset();
    testsupport::TempDir home;
    engine::FileUtils::getInstance()->setWritablePath(home.path());
    if (const char* package = std::getenv("QUILLMERE_PACKAGE_DIR"))
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(package);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
