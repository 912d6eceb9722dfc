// Glyph labels: frames by character and symbol word, even shrinking past the maximum, and the
// number label's alignments.
#include "DevelopmentKit/Widget/KVZLabel.h"
#include "Engine/render/SpriteFrame.h"
#include "ToolkitFixture.h"

#include <gtest/gtest.h>

namespace
{

class LabelTest : public toolkit::ToolkitFixture, public ::testing::Test
{
protected:
    LabelTest()
    {
        std::vector<std::string> frames;
        for (const char* glyph : {"0", "1", "3", "5", "9", "dollar", "dot", "X"})
            frames.push_back(std::string("p_") + glyph + ".png");
        writeRowSheet("glyphs", frames, 20, 30);
        engine::SpriteFrameCache::getInstance()->addSheet("glyphs.plist");
    }

    std::vector<float> positions(engine::Node* label) const
    {
        std::vector<float> xs;
        for (const auto& child : label->getChildren())
            xs.push_back(child->getPositionX());
        return xs;
    }
};

} // namespace

TEST_F(LabelTest, APriceUsesSymbolWordsAndShrinksEvenlyPastItsMaximum)
{
    KVZLabel* label = KVZLabel::create("p_", 999);
    label->setString("$1.99");
    EXPECT_EQ(positions(label), (std::vector<float>{0, 20, 40, 60, 80}));
    EXPECT_EQ(label->getContentSize(), engine::Size(100, 30));

    KVZLabel* narrow = KVZLabel::create("p_", 4);
    narrow->setString("13591359");
    EXPECT_FLOAT_EQ(narrow->getChildren()[0]->getScaleX(), 0.5f);
    EXPECT_EQ(narrow->getContentSize(), engine::Size(80, 15));
    narrow->setString("135");
    EXPECT_FLOAT_EQ(narrow->getChildren()[0]->getScaleX(), 1.0f);
}

TEST_F(LabelTest, EdgeDotsEmptyTextsAndMissingGlyphs)
{
    KVZLabel* label = KVZLabel::create("p_", 999);
    label->setString(".5");
    EXPECT_EQ(label->getChildrenCount(), 0u);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 30));
    // Upper-case X is its own frame; a lower-case x asks for the word "multiple", which is missing.
    label->setString("3X");
    EXPECT_EQ(label->getChildrenCount(), 2u);
    label->setString("3x5");
    EXPECT_EQ(positions(label), (std::vector<float>{0, 20}));
    EXPECT_STREQ(KVZLabel::getSymbolStr('x'), "multiple");
    EXPECT_STREQ(KVZLabel::getSymbolStr(':'), "coma");
    EXPECT_STREQ(KVZLabel::getSymbolStr('a'), "null");
}

TEST_F(LabelTest, NumbersAlignLeftCentredOrRightOnTheZeroGlyphsWidth)
{
    const struct
    {
        KVZlabelPng_type alignment;
        std::vector<float> xs;
    } cases[] = {
        {KVZLabelPngLeft, {0, 20, 40}},
        {KVZLabelPngCenter, {-20, 0, 20}},
        {KVZLabelPngRight, {-40, -20, 0}},
    };
    for (const auto& c : cases)
    {
        KVZLabelPng* label = KVZLabelPng::labelWithPngName("p_", c.alignment);
        label->setNum(305);
        EXPECT_EQ(positions(label), c.xs) << c.alignment;
        EXPECT_FLOAT_EQ(label->getContentSize().width, 60);
    }
    KVZLabelPng* even = KVZLabelPng::labelWithPngName("p_", KVZLabelPngCenter);
    even->setNum(15);
    EXPECT_EQ(positions(even), (std::vector<float>{-10, 10}));
    KVZLabelPng* zero = KVZLabelPng::labelWithPngName("p_", KVZLabelPngLeft);
    zero->setNum(0);
    ASSERT_EQ(zero->getChildrenCount(), 1u);
    EXPECT_EQ(zero->getChildren()[0]->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(zero->getContentSize().width, 0);
    zero->setNum(-1);
    EXPECT_EQ(zero->getNum(), 0);
}
