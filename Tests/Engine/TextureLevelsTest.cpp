// The mipmap levels made on the processor, against a reference worked out in floating point, and
// the pictures made ready for upload.
#include "Engine/render/TextureLevels.h"
#include "Engine/render/Image.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace engine;

namespace
{

std::vector<uint8_t> noise(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (uint8_t& byte : pixels)
        byte = static_cast<uint8_t>(random() & 0xff);
    return pixels;
}

// How much of the source texel [i, i + 1) the smaller texel x covers, in source texels: the
// smaller level spreads its `smaller` texels over the whole of the `larger` above.
double cover(int x, int i, int larger)
{
    const int smaller = std::max(larger / 2, 1);
    const double begin = static_cast<double>(x) * larger / smaller;
    const double end = static_cast<double>(x + 1) * larger / smaller;
    return std::max(0.0, std::min(end, i + 1.0) - std::max(begin, static_cast<double>(i)));
}

// The smaller level's texel, channel c, as the exact mean of what it covers.
double reference(const std::vector<uint8_t>& pixels, int width, int height, int x, int y, int c)
{
    double sum = 0, area = 0;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
        {
            const double weight = cover(x, i, width) * cover(y, j, height);
            sum += weight * pixels[(static_cast<size_t>(j) * width + i) * 4 + c];
            area += weight;
        }
    return sum / area;
}

} // namespace

// Every texel of the smaller level is the mean of the texels it covers, each weighed by the part
// covered, rounded to the nearest: odd sizes lose no column or row, and nothing drifts.
TEST(MipmapLevels, EachTexelIsTheMeanOfWhatItCoversWeighedByTheCover)
{
    const struct
    {
        int width, height;
    } sizes[] = {{5, 7}, {7, 5}, {3, 3}, {9, 1}, {1, 9}, {3, 2}, {6, 5}, {5, 6}, {33, 17}, {4, 6}, {1, 2}};
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        const std::vector<uint8_t> pixels =
            noise(s.width, s.height, static_cast<unsigned>(s.width * 100 + s.height));
        const std::vector<uint8_t> smaller = nextMipmapLevel(pixels, s.width, s.height);
        const int w = mipmapSize(s.width, 1), h = mipmapSize(s.height, 1);
        ASSERT_EQ(smaller.size(), static_cast<size_t>(w) * h * 4);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    const double exact = reference(pixels, s.width, s.height, x, y, c);
                    const int made = smaller[(static_cast<size_t>(y) * w + x) * 4 + c];
                    if (std::abs(made - exact) > 0.5 + 1e-9 && wrong++ == 0)
                        ADD_FAILURE() << "texel " << x << "," << y << " channel " << c << " is " << made
                                      << ", the cover gives " << exact;
                }
        EXPECT_EQ(wrong, 0);
    }
}

// Where both sides halve evenly (or are one texel), a texel is the two by two mean rounded half up,
// byte for byte what the levels were before odd sizes were covered.
TEST(MipmapLevels, EvenSizesAreTheMeansOfTwoByTwo)
{
    const struct
    {
        int width, height;
    } sizes[] = {{2, 2}, {8, 4}, {4, 8}, {16, 1}, {1, 16}, {6, 10}, {256, 2}};
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        const std::vector<uint8_t> pixels =
            noise(s.width, s.height, static_cast<unsigned>(s.width + s.height));
        const std::vector<uint8_t> smaller = nextMipmapLevel(pixels, s.width, s.height);
        const int w = mipmapSize(s.width, 1), h = mipmapSize(s.height, 1);
        std::vector<uint8_t> means;
        const auto at = [&](int x, int y, int c)
        {
            return unsigned{
                pixels[(static_cast<size_t>(std::min(y, s.height - 1)) * s.width + std::min(x, s.width - 1)) *
                           4 +
                       c]};
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    means.push_back(
                        static_cast<uint8_t>((at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                              at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 2) /
                                             4));
        EXPECT_TRUE(smaller == means);
    }
}

// A picture made ready takes the decoded pixels over without a copy, premultiplies them, and carries
// the whole chain down to one texel where the context takes mipmaps of its size.
TEST(MipmapLevels, APreparedPictureCarriesItsPremultipliedChain)
{
    Image image;
    image.width = 927;
    image.height = 30;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 200);
    const uint8_t* decoded = image.pixels.data();
    const TextureLevels ready = TextureLevels::prepare(std::move(image), true);
    ASSERT_TRUE(ready.isValid());
    EXPECT_EQ(ready.levels.front().pixels.data(), decoded) << "the decoded pixels were copied";
    EXPECT_FALSE(ready.opaque);
    // 200 at an opacity of 200: 200 * 200 / 255.
    EXPECT_EQ(ready.levels.front().pixels[0], 157);
    ASSERT_EQ(ready.levels.size(), 10u); // 927 halves nine times down to one
    size_t bytes = 0;
    for (size_t n = 0; n < ready.levels.size(); ++n)
    {
        const TextureLevels::Level& level = ready.levels[n];
        EXPECT_EQ(level.width, mipmapSize(927, static_cast<int>(n)));
        EXPECT_EQ(level.height, mipmapSize(30, static_cast<int>(n)));
        EXPECT_EQ(level.pixels.size(), static_cast<size_t>(level.width) * level.height * 4);
        EXPECT_EQ(level.pixels[0], 157) << "level " << n;
        bytes += level.pixels.size();
    }
    EXPECT_EQ(ready.bytes(), bytes);

    const struct
    {
        int width, height;
        bool anySize;
        size_t levels;
        bool opaque;
    } cases[] = {
        {64, 16, false, 7, true},
        {927, 30, false, 1, true},
        {1, 1, true, 1, true},
        {2, 2, true, 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.anySize ? " any size" : ""));
        Image picture;
        picture.width = c.width;
        picture.height = c.height;
        picture.pixels.assign(static_cast<size_t>(c.width) * c.height * 4, 255);
        if (!c.opaque)
            picture.pixels[3] = 0;
        const TextureLevels made = TextureLevels::prepare(std::move(picture), c.anySize);
        EXPECT_EQ(made.levels.size(), c.levels);
        EXPECT_EQ(made.opaque, c.opaque);
    }
    EXPECT_FALSE(TextureLevels::prepare(Image{}, true).isValid());
}

// The rectangle opaque throughout is found where the pixels are prepared: all of an opaque
// picture; most of a panel with see-through corners, even with a texel less than opaque on one
// side; none where the middle lets anything through. Every texel within it is opaque.
TEST(MipmapLevels, APreparedPictureKnowsWhereItIsOpaqueThroughout)
{
    constexpr int kSide = 20;
    using AlphaAt = uint8_t (*)(int, int);
    const auto picture = [](AlphaAt alphaAt)
    {
        Image image{kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4, 255)};
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                image.pixels[static_cast<size_t>(y * kSide + x) * 4 + 3] = alphaAt(x, y);
        return image;
    };
    static constexpr AlphaAt corners = [](int x, int y)
    { return static_cast<uint8_t>((x < 2 || x >= kSide - 2) && (y < 2 || y >= kSide - 2) ? 0 : 255); };
    const struct
    {
        const char* name;
        AlphaAt alphaAt;
        // The least share of the picture that it finds.
        float leastShare;
    } cases[] = {
        {"opaque", [](int, int) { return uint8_t{255}; }, 1},
        {"rounded corners", corners, 0.6f},
        {"and a texel on the right",
         [](int x, int y) { return x == 15 && y == 12 ? uint8_t{254} : corners(x, y); }, 0.4f},
        {"a hole in the middle", [](int x, int y) { return uint8_t(x == 10 && y == 10 ? 0 : 255); }, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Rect opaque = TextureLevels::prepare(picture(c.alphaAt), true).opaqueWithin;
        const float share = opaque.size.width * opaque.size.height;
        EXPECT_GE(share, c.leastShare);
        EXPECT_TRUE(c.leastShare > 0 || share == 0);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
            {
                const Vec2 middle((static_cast<float>(x) + 0.5f) / kSide,
                                  (static_cast<float>(y) + 0.5f) / kSide);
                EXPECT_TRUE(!opaque.contains(middle) || c.alphaAt(x, y) == 255) << x << ", " << y;
            }
    }
}
