/*
 * Reads small parameter files through a bare iniFileLoaderBase reader and checks how lines are
 * split into values and tokens. Each test writes its text to a temporary file and then opens the
 * reader on it. GetNextParameter gives one value for each line that holds text, while GetNextToken
 * gives the words one after another across lines. Both return an empty string at the end of the
 * file.
 */
#include "Common/Config/iniFileLoaderBase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// The smallest reader: it opens the file and converts nothing.
class ParameterFile : public Common::iniFileLoaderBase
{
public:
    explicit ParameterFile(const std::string& path) : iniFileLoaderBase(path) {}
};

struct WrittenFile
{
    // Members are built before this body runs, so dir exists by the time path() is asked for a
    // name in it.
    explicit WrittenFile(const std::string& text) { testsupport::writeFile(path(), text); }
    std::string path() const { return dir.file("params.ini"); }
    testsupport::TempDir dir;
};

} // namespace

TEST(ParameterFile, ValuesOfEachLineWhateverTheSeparator)
{
    WrittenFile written("speed = 12.5 // the fall speed\n"
                        "\n"
                        "// a whole comment line\n"
                        "lives,3\n"
                        "name quill;\n"
                        "gap=4;extra words\n"
                        "crlf = 7\r\n"
                        "\r\n"
                        ";;=,lead   = 8\n"
                        "lonely\n");
    ParameterFile reader(written.path());
    ASSERT_TRUE(reader.IsFileOpen());
    // Blank lines and the comment line give no entry, and "gap" gives its first value alone.
    // "lonely" has no value and reads as empty, so an empty result does not by itself mean the end
    // of the file.
    const std::vector<std::string> expected = {"12.5", "3", "quill", "4", "7", "8", ""};
    for (const auto& value : expected)
        EXPECT_EQ(reader.GetNextParameter(), value);
    // The end of the file: nothing more, and no waiting for more.
    EXPECT_EQ(reader.GetNextParameter(), "");
    EXPECT_EQ(reader.GetNextParameter(), "");
}

TEST(ParameterFile, TokensRunOnAcrossLines)
{
    WrittenFile written("alpha beta\n"
                        "// skipped\n"
                        "\n"
                        "  ,,gamma;;delta\r\n"
                        " ; \r\n"
                        "last/comment\n");
    ParameterFile reader(written.path());
    // Separators at the start of a line, in runs or alone on a line give no empty tokens; the two
    // empty strings are the end of the file, read twice.
    const std::vector<std::string> expected = {"alpha", "beta", "gamma", "delta", "last", "", ""};
    for (const auto& token : expected)
        EXPECT_EQ(reader.GetNextToken(), token);
}

TEST(ParameterFile, CommentAndValueHelpers)
{
    const struct
    {
        const char* line;
        const char* withoutComment;
    } comments[] = {
        {"a = 1 // note", "a = 1 "},
        {"/all", ""},
        {"a/b/c", "a"},
        {"plain", "plain"},
    };
    // A single slash already starts a comment, so "a/b/c" is cut to "a".
    for (const auto& c : comments)
    {
        std::string line = c.line;
        Common::RemoveCommentingFromLine(line);
        EXPECT_EQ(line, c.withoutComment);
    }

    WrittenFile written("");
    // The helper works on the string it is given, so an empty file is enough here.
    ParameterFile reader(written.path());
    const struct
    {
        const char* line;
        const char* value;
    } values[] = {
        {"width = 1080", "1080"},
        {"width=1080;", "1080"},
        {"  width   1080  more", "1080"},
        {"width", ""},
        {"width = ", ""},
        {"", ""},
    };
    for (const auto& v : values)
    {
        std::string line = v.line;
        reader.GetParameterValueAsString(line);
        // The helper overwrites line with the value, so the failure message prints the untouched
        // input.
        EXPECT_EQ(line, v.value) << v.line;
    }
    EXPECT_EQ(reader.GetNextToken(), "");

    // Nothing was written under this name, so the open fails; reads then give empty strings.
    ParameterFile missing(written.dir.file("absent.ini"));
    EXPECT_FALSE(missing.IsFileOpen());
    EXPECT_EQ(missing.GetNextParameter(), "");
    EXPECT_EQ(missing.GetNextToken(), "");
}
