/*
 * Checks a value that is stored as text, padded with '0' characters to an alignment, together with
 * the count of those fill characters. Constructors turn a typed value into that text, getters drop
 * the fill and convert back, and a getter for another type throws. One pair of alignment methods
 * changes the object, the other only returns a changed copy.
 */
#include "Common/Value/ValueString.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>
#include <stdexcept>

using Common::ValueString;

TEST(ValueString, StoredTextAndFillForEachType)
{
    // 42 aligned to 4 gets two fill characters; 2.5 with precision 3 is "2.500" and needs three
    // more to reach 8. A bool takes eight equal characters, so aligning to 16 adds eight.
    // Alignment 0 adds none, and an empty text stays empty.
    const struct
    {
        ValueString value;
        const char* text;
        int fill;
    } cases[] = {
        {ValueString(42, 4), "4200", 2},
        {ValueString(1234, 4), "1234", 0},
        {ValueString(-7, 0), "-7", 0},
        {ValueString(3.14159f, 0, 2), "3.14", 0},
        {ValueString(2.5f, 0, 0), "2", 0},
        {ValueString(2.5, 8, 3), "2.500000", 3},
        {ValueString(true, 16), "1111111100000000", 8},
        {ValueString(false, 0), "00000000", 0},
        {ValueString("abcde", 4), "abcde000", 3},
        {ValueString(std::string(), 4), "", 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.value.GetText(), c.text);
        EXPECT_EQ(c.value.GetFillLength(), c.fill) << c.text;
    }
}

TEST(ValueString, GettersStripTheFill)
{
    // Without the fill count, the stored "4200" would read as 4200.
    EXPECT_EQ(ValueString(42, 4).GetIntData(), 42);
    EXPECT_FLOAT_EQ(ValueString(3.14159f, 0, 2).GetFloatData(), 3.14f);
    // The fraction is lost when the value is stored as "2", so the getter cannot bring it back.
    EXPECT_FLOAT_EQ(ValueString(2.5f, 0, 0).GetFloatData(), 2.0f);
    EXPECT_DOUBLE_EQ(ValueString(2.5, 8, 3).GetDoubleData(), 2.5);
    EXPECT_TRUE(ValueString(true, 16).GetBoolData());
    EXPECT_FALSE(ValueString(false, 16).GetBoolData());
    EXPECT_EQ(ValueString("abcde", 4).GetStringData(), "abcde");
    EXPECT_EQ(ValueString(3.14159f, 0, 2).GetPrecision(), 2);
    EXPECT_EQ(ValueString(1, 0).GetPrecision(), ValueString::kDefaultPrecision);
}

TEST(ValueString, SecondAlignmentAddsToTheFill)
{
    ValueString value(42, 4);
    // "4200" grows by four to reach 8, and the fill counts add up, 2 + 4 = 6, so the getter still
    // finds 42.
    value.LocalAligin(8);
    EXPECT_EQ(value.GetText(), "42000000");
    EXPECT_EQ(value.GetFillLength(), 6);
    EXPECT_EQ(value.GetIntData(), 42);

    value.LocalAligin(4); // already aligned: nothing changes
    EXPECT_EQ(value.GetFillLength(), 6);
    value.LocalUnAligin();
    EXPECT_EQ(value.GetText(), "42");
    EXPECT_EQ(value.GetFillLength(), 0);
    EXPECT_EQ(value.GetIntData(), 42);
}

TEST(ValueString, AlignmentHelpersLeaveTheObjectAlone)
{
    const ValueString value("abc", 0);
    // Zero gives an empty result here, unlike in the constructor, where it means no padding.
    EXPECT_EQ(value.AlignTo(0), "");
    EXPECT_EQ(value.AlignTo(3), "abc");
    EXPECT_EQ(value.AlignTo(5), "abc00");
    EXPECT_EQ(value.UnAlignTo(1), "ab");
    // Asking to remove more characters than there are returns the whole text, not an empty one.
    EXPECT_EQ(value.UnAlignTo(9), "abc");
    EXPECT_EQ(value.GetText(), "abc");
}

TEST(ValueString, WrongGetterThrowsItsMessage)
{
    const ValueString number(42, 4);
    EXPECT_EQ(thrownMessage([&] { number.GetStringData(); }), "storage data is not string type");
    EXPECT_EQ(thrownMessage([&] { number.GetFloatData(); }), "storage data is not float type");
    EXPECT_EQ(thrownMessage([&] { number.GetDoubleData(); }), "storage data is not double type");
    EXPECT_EQ(thrownMessage([&] { number.GetBoolData(); }), "storage data is not bool type");
    EXPECT_EQ(thrownMessage([&] { ValueString("x", 0).GetIntData(); }), "storage data is not int type");

    ValueString empty;
    EXPECT_EQ(empty.GetType(), ValueString::kNone);
    EXPECT_THROW(empty.GetIntData(), std::runtime_error);
    EXPECT_THROW(empty.GetStringData(), std::runtime_error);
    // Assignment must carry the type and the fill count along with the text, or the getter would
    // throw or return 4200.
    empty = number;
    EXPECT_EQ(empty.GetIntData(), 42);
    EXPECT_EQ(empty.GetFillLength(), 2);
}
