/*
 * Saves typed values through GameDataEncrytion and checks what reaches the settings, what comes
 * back and what happens after a change from outside. Names and values are stored as base64, each
 * with a check entry that holds a SHA-1 digest, and a save also refreshes an MD5 check file for
 * the whole settings file. A read compares the digest first and reports the outcome in its valid
 * flag and in the log. The tests therefore alter either the settings entries or the files
 * directly, then read through the store.
 */
#include "Common/Encryp/Base64.h"
#include "Common/Preference/GameDataEncrytion.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/UserDefault.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Passes pointer and length, so zero bytes inside the text are encoded too.
std::string b64(const std::string& text)
{
    return base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<unsigned int>(text.size()));
}

// Each test gets a settings file and check file of its own, and sees the console log.
class ProtectedPreference : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink writes into this fixture, so TearDown has to remove it before m_lines is
        // destroyed.
        m_sink = engine::addLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    void TearDown() override { engine::removeLogSink(m_sink); }

    bool logged(const std::string& line) const
    {
        return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    }
    // The settings are read back from the file, not from memory.
    void reopenSettings()
    {
        // While this second folder is in force, the hasKey call makes the settings turn to it and
        // let go of the first folder's values. Once it goes out of scope, the next access has to
        // load the first file again.
        testsupport::ScopedWritableDir elsewhere;
        engine::UserDefault::getInstance()->hasKey("anything");
    }

    // Stands first so that the folder is in place before the two instances below are fetched.
    testsupport::ScopedWritableDir m_dir;
    Common::GameDataEncrytion* m_store = Common::GameDataEncrytion::GetInstance();
    engine::UserDefault* m_settings = engine::UserDefault::getInstance();
    std::vector<std::string> m_lines;
    int m_sink = 0;
};

} // namespace

TEST_F(ProtectedPreference, ValuesSurviveAReopeningWithTheirTypes)
{
    m_store->SaveIntData("coins", 7);
    // The number needs 41 bits, so a value cut to 32 would not come back.
    m_store->SaveLongData("since", 1234567890123L);
    m_store->SaveFloatData("volume", 2.5f);
    m_store->SaveBoolData("music", false);
    m_store->SaveStringData("name", "Quill");
    reopenSettings();

    EXPECT_EQ(m_store->GetIntData("coins").value, 7);
    EXPECT_TRUE(m_store->GetIntData("coins").valid);
    EXPECT_EQ(m_store->GetLongData("since").value, 1234567890123L);
    EXPECT_FLOAT_EQ(m_store->GetFloatData("volume").value, 2.5f);
    const auto music = m_store->GetBoolData("music");
    EXPECT_FALSE(music.value);
    // A stored false looks like a default; the valid flag is what tells them apart.
    EXPECT_TRUE(music.valid);
    EXPECT_EQ(m_store->GetStringData("name").value, "Quill");

    // Another type converts the text; the float is kept as its six-decimal text.
    EXPECT_TRUE(m_store->GetBoolData("coins").value);
    EXPECT_EQ(m_store->GetStringData("volume").value, "2.500000");
    // The log names the encoded key, not the one passed in.
    EXPECT_TRUE(logged("Data verify right! Name = " + b64("coins")));
}

TEST_F(ProtectedPreference, EntriesAreStoredUnderBase64Keys)
{
    m_store->SaveStringData("stars", "3");
    // For example, the entry for stars is kept under "c3RhcnM=" with the value "Mw==".
    EXPECT_EQ(m_settings->getStringForKey(b64("stars").c_str()), b64("3"));
    // The check entry's key encodes the already encoded name once more and adds a suffix.
    const std::string check = m_settings->getStringForKey((b64(b64("stars")) + ".Verify").c_str());
    // The digest is kept as its 20 raw bytes, not as hexadecimal text.
    EXPECT_EQ(check.size(), 20u);
    // The digest takes in the encoded key and the plain value, so it ties a value to its own
    // entry.
    const engine::Data expected = m_store->GetSHA1Digest(b64("stars"), "3");
    EXPECT_EQ(check, std::string(reinterpret_cast<const char*>(expected.getBytes()), expected.getSize()));
}

TEST_F(ProtectedPreference, TamperedValuesAreDetected)
{
    m_store->SaveIntData("coins", 7);
    m_store->SaveIntData("lives", 5);
    const std::string coinsKey = b64("coins");

    // The new value is correctly encoded, so decoding works and the mismatch shows up in the
    // digest alone.
    m_settings->setStringForKey(coinsKey.c_str(), b64("9999"));
    auto coins = m_store->GetIntData("coins");
    EXPECT_FALSE(coins.valid);
    // The altered number is not handed out: the caller gets 0.
    EXPECT_EQ(coins.value, 0);
    EXPECT_TRUE(logged("Data verify wrong! Name = " + coinsKey));

    // A genuine value copied under another key does not pass either.
    m_settings->setStringForKey(coinsKey.c_str(), m_settings->getStringForKey(b64("lives").c_str()));
    // The copied value still decodes to 5, but the check entry for coins was made from another
    // value, 7.
    EXPECT_FALSE(m_store->GetIntData("coins").valid);

    // Saving again restores both value and check entry, so that the next step removes the check
    // entry alone.
    m_store->SaveIntData("coins", 7);
    m_settings->deleteValueForKey((b64(coinsKey) + ".Verify").c_str());
    std::string out = "old";
    EXPECT_FALSE(m_store->GetData("coins", out));
    // A value that fails its check clears the output, whereas a name that was not found leaves it
    // as it was.
    EXPECT_EQ(out, "");

    // A check entry cut short never matches, and is not read past its end.
    m_store->SaveIntData("coins", 7);
    m_settings->setStringForKey((b64(coinsKey) + ".Verify").c_str(), "short");
    EXPECT_FALSE(m_store->GetIntData("coins").valid);
}

TEST_F(ProtectedPreference, MissingAndEmptyValuesAreNotValid)
{
    const auto never = m_store->GetIntData("never");
    EXPECT_FALSE(never.valid);
    EXPECT_EQ(never.value, 0);
    EXPECT_TRUE(logged("GetData can not find data! Name = " + b64("never")));
    std::string out = "kept";
    EXPECT_FALSE(m_store->GetData("never", out));
    EXPECT_EQ(out, "kept");

    m_store->SaveStringData("blank", "");
    const auto blank = m_store->GetStringData("blank");
    // An empty string reads back as not valid even though it was saved, so the flag does not tell
    // it from a missing one.
    EXPECT_FALSE(blank.valid);
    EXPECT_EQ(blank.value, "");
}

TEST_F(ProtectedPreference, AnyBytesSurvive)
{
    // The explicit length keeps the zero byte; without it the string would end after "a".
    const std::string values[] = {std::string("a\0b\xff\x80\x01", 6), "\xe2\x98\x85 \xc3\xa9t\xc3\xa9",
                                  "line\nbreak\t\"quoted\""};
    for (const auto& value : values)
    {
        m_store->SaveStringData("bytes", value);
        reopenSettings();
        const auto read = m_store->GetStringData("bytes");
        EXPECT_TRUE(read.valid);
        EXPECT_EQ(read.value, value);
    }
}

TEST_F(ProtectedPreference, CheckFileFollowsTheSettingsFile)
{
    m_store->SaveIntData("coins", 7);
    const std::string checkPath = m_dir.path() + "MD5";
    const std::string check = testsupport::readFile(checkPath);
    // An MD5 digest has 16 bytes, written here as 32 upper-case hexadecimal digits.
    EXPECT_EQ(check.size(), 32u);
    EXPECT_EQ(check.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_TRUE(m_store->VerifyMD5());
    EXPECT_TRUE(m_store->IsDataFileValid());

    // One byte changed in the settings file.
    const std::string settingsPath = m_settings->filePath();
    std::string settings = testsupport::readFile(settingsPath);
    // Flipping one bit is sure to change the byte and leaves the file's length as it was.
    settings[settings.size() / 2] ^= 1;
    testsupport::writeFile(settingsPath, settings);
    EXPECT_FALSE(m_store->VerifyMD5());

    // A save writes the settings and their check file anew, so the two agree again.
    m_store->SaveIntData("coins", 8);
    EXPECT_TRUE(m_store->VerifyMD5());
    std::string changed = testsupport::readFile(checkPath);
    // Picks a digit that differs from the present one whatever that was, and stays within the
    // hexadecimal digits.
    changed[0] = changed[0] == 'A' ? 'B' : 'A';
    testsupport::writeFile(checkPath, changed);
    EXPECT_FALSE(m_store->VerifyMD5());

    std::remove(checkPath.c_str());
    EXPECT_FALSE(m_store->IsDataFileValid());
    EXPECT_TRUE(logged("Can not open MD5 data file!"));
}

TEST_F(ProtectedPreference, UnwritableCheckFileIsReported)
{
    // A folder in the check file's place.
    engine::FileUtils::getInstance()->createDirectory(m_dir.path() + "MD5");
    m_store->SaveIntData("coins", 7);
    EXPECT_TRUE(logged("Can not write MD5 data to file!"));
    EXPECT_EQ(m_store->GetIntData("coins").value, 7); // the value itself is kept
    // Called directly, SaveMD5 returns the failure that SaveIntData only logs.
    EXPECT_FALSE(m_store->SaveMD5());
}
