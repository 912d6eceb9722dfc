/*
 * Checks that the key-value store keeps its values in a file in the writable folder, reads them
 * back with their types, and treats a file it cannot parse as empty. Both tests work on the one
 * shared store, and the scoped folder each opens first decides which file it reads and writes.
 */
#include "Engine/io/UserDefault.h"
#include "Engine/io/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::UserDefault;

TEST(UserDefault, ValuesSurviveAReloadWithTheirTypes)
{
    testsupport::ScopedWritableDir dir;
    auto* store = UserDefault::getInstance();
    store->setBoolForKey("Option_Music", false);
    store->setIntegerForKey("videoGetEnergyEnd", 1234567890);
    store->setStringForKey("name", "quill \"mere\"");
    store->setFloatForKey("volume", 0.25f);

    {
        // Another folder, then back: the values come from the file, not from memory.
        testsupport::ScopedWritableDir other;
        EXPECT_EQ(store->getIntegerForKey("videoGetEnergyEnd", -1), -1);
    }
    EXPECT_FALSE(store->getBoolForKey("Option_Music", true));
    EXPECT_EQ(store->getIntegerForKey("videoGetEnergyEnd"), 1234567890);
    EXPECT_EQ(store->getStringForKey("name"), "quill \"mere\"");
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume"), 0.25f);
    store->deleteValueForKey("name");
    EXPECT_FALSE(store->hasKey("name"));
}

TEST(UserDefault, DamagedFileStartsEmptyAndIsReplacedOnWrite)
{
    testsupport::ScopedWritableDir dir;
    testsupport::writeFile(dir.path() + UserDefault::kFileName, "{not json");
    auto* store = UserDefault::getInstance();
    // The caller's default comes back, so the damage neither fails the read nor leaves a half-read
    // value behind.
    EXPECT_EQ(store->getIntegerForKey("HadRate", 7), 7);
    store->setIntegerForKey("HadRate", 1);
    EXPECT_NE(testsupport::readFile(dir.path() + UserDefault::kFileName).find("\"HadRate\": 1"),
              std::string::npos);
}
