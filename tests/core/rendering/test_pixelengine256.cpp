// The 8-bit buffer: conversions, keyed blits, the mask blend and the
// whole-buffer operations.
#include "rendering/lumo_pixelengine.h"
#include "rendering/lumo_pixelengine256.h"

#include <QImage>
#include <gtest/gtest.h>

namespace lumora {
namespace {

// Writes 1 + x + 16·y, so (2, 1) holds 19. The values are distinct for widths up to 16 and never 0
// in the small buffers used here, so a key of 0 only matches a pixel set to it on purpose.
void FillDistinct(TPixelEngine256& p)
{
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            p.SetPixel(x, y, static_cast<uint8_t>(1 + x + 16 * y));
}

TEST(PixelEngine256, NewBufferIsZeroAndRowZeroIsTheBottom)
{
    TPixelEngine256 p(5, 3);
    for (int i = 0; i < 3; ++i)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(p.Row(i)[x], 0);
    p.SetBrushGrey(77);
    p.SetPen(1, false);
    // The line along picture row 0 lands in Row(2), the last memory row of this 3-high buffer, so
    // Row(0) is the bottom of the picture.
    p.Line(0, 0, 5, 0);
    EXPECT_EQ(p.Row(2)[4], 77);
    EXPECT_EQ(p.Row(1)[4], 0);
    EXPECT_EQ(p.Row(0)[4], 0);
}

TEST(PixelEngine256, EmptyBufferIgnoresEveryOperation)
{
    // A width of 0 makes the whole buffer empty, and its height then reads 0 too.
    TPixelEngine256 p(0, 7);
    EXPECT_EQ(p.Height(), 0);
    TPixelEngine256 other(3, 3);
    other.Fill(9);
    p.Fill(1);
    p.FillRect(0, 0, 5, 5, 1);
    p.Ellipse(0, 0, 4, 4);
    p.Chord(0, 0, 4, 4, 0, 0, 4, 4);
    p.Polygon({{0, 0}, {3, 0}, {0, 3}});
    p.FlipVertical();
    p.BlitKeyed(other, 0, 0, 0);
    p.DrawTo(other, 0, 0);
    other.BlitKeyed(p, 0, 0, 0);
    other.DrawTo(p, 0, 0);
    EXPECT_TRUE(p.SaveToBitmap().isNull());
    // No blit in either direction changed the other buffer.
    EXPECT_EQ(other.Pixel(1, 1), 9);
}

TEST(PixelEngine256, FromColourTakesTheBlueByte)
{
    TPixelEngine colour(2, 2);
    colour.FillColour(MakeColour(10, 20, 30));
    TPixelEngine256 grey(2, 2);
    grey.FromColour(colour);
    // 30 is the blue byte of (10, 20, 30).
    EXPECT_EQ(grey.Pixel(1, 0), 30);

    TPixelEngine wrongSize(3, 2);
    wrongSize.FillColour(MakeColour(0, 0, 99));
    grey.FromColour(wrongSize);
    // A source of a different size leaves the grey buffer as it was: 30, not 99.
    EXPECT_EQ(grey.Pixel(0, 0), 30);
}

TEST(PixelEngine256, ToColourMakesGreys)
{
    TPixelEngine256 grey(2, 2);
    grey.SetPixel(0, 1, 123);
    TPixelEngine colour(2, 2);
    colour.FillColour(MakeColour(1, 2, 3));
    grey.ToColour(colour);
    // Grey 123 becomes (123, 123, 123), and the untouched pixel, zero from the start, becomes
    // black.
    EXPECT_EQ(colour.Pixel(0, 1), MakeColour(123, 123, 123));
    EXPECT_EQ(colour.Pixel(1, 1), MakeColour(0, 0, 0));
    TPixelEngine other(2, 3);
    other.FillColour(MakeColour(1, 2, 3));
    grey.ToColour(other);
    // A target of a different size keeps its own colour.
    EXPECT_EQ(other.Pixel(0, 1), MakeColour(1, 2, 3));
}

TEST(PixelEngine256, SaveToBitmapShowsTheBufferUpsideDown)
{
    TPixelEngine256 p(3, 4);
    FillDistinct(p);
    const QImage bitmap = p.SaveToBitmap();
    ASSERT_EQ(bitmap.format(), QImage::Format_Indexed8);
    ASSERT_EQ(bitmap.colorCount(), 256);
    // Each of the 256 palette entries is the grey of its own index.
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(bitmap.color(v), qRgb(v, v, v));
    for (int i = 0; i < 4; ++i)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(bitmap.pixelIndex(x, i), p.Row(i)[x]);
    // The top picture row lands at the bitmap's bottom.
    EXPECT_EQ(bitmap.pixelIndex(2, 3), p.Pixel(2, 0));
}

TEST(PixelEngine256, ToQImageIsAGreyCopyTopRowFirst)
{
    TPixelEngine256 p(2, 2);
    p.SetPixel(1, 0, 200);
    QImage copy = p.ToQImage();
    ASSERT_EQ(copy.format(), QImage::Format_Grayscale8);
    // Picture row 0 is the QImage's first scan line.
    EXPECT_EQ(copy.constScanLine(0)[1], 200);
    copy.fill(0);
    // Clearing the QImage leaves the buffer unchanged, so it is a copy.
    EXPECT_EQ(p.Pixel(1, 0), 200);
}

TEST(PixelEngine256, FillRectWritesPictureRowsAndStaysInside)
{
    TPixelEngine256 p(6, 5);
    p.SetClipRect(0, 0, 1, 1); // ignored: the fill writes memory directly
    p.FillRect(1, 0, 3, 2, 50);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(p.Pixel(x, y), (x >= 1 && x < 3 && y < 2) ? 50 : 0) << x << "," << y;
    // The rectangle is clamped to the buffer, so rows 3 and 4 fill across all six columns.
    p.FillRect(-10, 3, 100, 100, 7);
    EXPECT_EQ(p.Pixel(0, 4), 7);
    EXPECT_EQ(p.Pixel(5, 3), 7);
    EXPECT_EQ(p.Pixel(5, 2), 0);
}

TEST(PixelEngine256, LevelOperations)
{
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<uint8_t>(v / 4);
    TPixelEngine256 p(3, 2);
    p.Fill(200);
    p.MapLevels(table, false);
    // 200 / 4 = 50.
    EXPECT_EQ(p.Pixel(2, 1), 50);
    p.MapLevels(table, true);
    // 50 maps to 12, and the inversion gives 243.
    EXPECT_EQ(p.Pixel(0, 0), 255 - 12);
    p.Invert();
    // 255 - 243 = 12.
    EXPECT_EQ(p.Pixel(1, 1), 12);
}

TEST(PixelEngine256, TheIdentityTableKeepsOrInvertsEveryLevel)
{
    uint8_t identity[256];
    for (int v = 0; v < 256; ++v)
        identity[v] = static_cast<uint8_t>(v);
    for (const bool invert : {false, true}) {
        TPixelEngine256 p(256, 2);
        for (int x = 0; x < 256; ++x) {
            p.SetPixel(x, 0, static_cast<uint8_t>(x));
            p.SetPixel(x, 1, static_cast<uint8_t>(255 - x));
        }
        p.MapLevels(identity, invert);
        for (int x = 0; x < 256; ++x) {
            // With the identity table, invert alone decides: each level either stays or becomes
            // 255 minus itself.
            EXPECT_EQ(p.Pixel(x, 0), invert ? 255 - x : x) << invert;
            EXPECT_EQ(p.Pixel(x, 1), invert ? x : 255 - x) << invert;
        }
    }
}

TEST(PixelEngine256, Flips)
{
    TPixelEngine256 p(3, 2);
    FillDistinct(p);
    p.FlipHorizontal();
    // The rows hold 1, 2, 3 and 17, 18, 19. Mirrored they become 3, 2, 1 and 19, 18, 17, and
    // flipped again the rows swap.
    EXPECT_EQ(p.Pixel(0, 0), 3);
    EXPECT_EQ(p.Pixel(2, 1), 17);
    p.FlipVertical();
    EXPECT_EQ(p.Pixel(0, 0), 19);
    EXPECT_EQ(p.Pixel(2, 1), 1);
}

// Reference for the keyed blits: target pixel (tx, ty) after copying the
// part [left, right) x [top, bottom) of source to (x, y).
uint8_t KeyedExpectation(const TPixelEngine256& source, uint8_t before, int tx, int ty, int left,
                         int top, int right, int bottom, int x, int y, uint8_t key)
{
    // Maps a target pixel back into the source by removing the destination and adding the part's
    // corner. With x = -2 and y = -1, target (0, 0) reads source (2, 1).
    const int sx = tx - x + left;
    const int sy = ty - y + top;
    if (sx < left || sx >= right || sy < top || sy >= bottom)
        return before;
    const uint8_t v = source.Pixel(sx, sy);
    // A source pixel equal to the key leaves the target's old value.
    return v == key ? before : v;
}

class KeyedBlit : public ::testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P(KeyedBlit, CopiesOnlyTheOverlapAndSkipsTheKey)
{
    const auto [x, y] = GetParam();
    TPixelEngine256 source(4, 3);
    FillDistinct(source);
    // FillDistinct writes no zeros here, so this pixel is the only one the key 0 skips.
    source.SetPixel(1, 1, 0); // the key
    TPixelEngine256 target(5, 4);
    target.Fill(99);
    source.BlitKeyed(target, x, y, 0);
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 5; ++tx)
            EXPECT_EQ(target.Pixel(tx, ty),
                      KeyedExpectation(source, 99, tx, ty, 0, 0, 4, 3, x, y, 0))
                << tx << "," << ty;
}

// The positions cover full overlap, partial overlaps on each side, a single shared pixel at (4,
// 3), and sources that lie wholly outside at (-4, 0), (5, 0) and far to the left.
INSTANTIATE_TEST_SUITE_P(Positions, KeyedBlit,
                         ::testing::Values(std::pair{0, 0}, std::pair{-2, -1}, std::pair{-1, 2},
                                           std::pair{3, -2}, std::pair{4, 3}, std::pair{-4, 0},
                                           std::pair{5, 0}, std::pair{-100000, 7}));

TEST(PixelEngine256, BlitKeyedPartNeedsThePartInsideTheSource)
{
    TPixelEngine256 source(4, 3);
    FillDistinct(source);
    TPixelEngine256 target(5, 4);
    target.Fill(99);
    // The part is columns 1 to 2 and rows 1 to 2 of the source, which hold 18, 19, 34 and 35,
    // placed at (0, 2). Source (1, 1) = 18 is the key, so target (0, 2) keeps 99, while (1, 2),
    // (0, 3) and (1, 3) get 19, 34 and 35.
    source.BlitKeyedPart(target, 1, 1, 3, 3, 0, 2, 18);
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 5; ++tx)
            EXPECT_EQ(target.Pixel(tx, ty),
                      KeyedExpectation(source, 99, tx, ty, 1, 1, 3, 3, 0, 2, 18))
                << tx << "," << ty;
    // Each part reaches past one edge of the 4 by 3 source. Such a part is refused whole, not
    // clipped.
    for (auto [l, t, r, b] : {std::tuple{-1, 0, 2, 2}, std::tuple{0, -1, 2, 2},
                              std::tuple{0, 0, 5, 2}, std::tuple{0, 0, 2, 4}}) {
        TPixelEngine256 untouched(5, 4);
        untouched.Fill(99);
        source.BlitKeyedPart(untouched, l, t, r, b, 1, 1, 0);
        for (int ty = 0; ty < 4; ++ty)
            for (int tx = 0; tx < 5; ++tx)
                ASSERT_EQ(untouched.Pixel(tx, ty), 99);
    }
}

TEST(PixelEngine256, BlitsBetweenGreyBuffers)
{
    TPixelEngine256 source(2, 2);
    FillDistinct(source);
    TPixelEngine256 target(4, 4);
    source.DrawTo(target, 1, -1);
    // At y = -1, source row 1 lands on target row 0, and source row 0 falls off the top.
    EXPECT_EQ(target.Pixel(1, 0), source.Pixel(0, 1));
    EXPECT_EQ(target.Pixel(2, 0), source.Pixel(1, 1));
    // Target row 1 is left as it started, at zero.
    EXPECT_EQ(target.Pixel(1, 1), 0);
    source.StretchDrawTo(target, 0, 0, 4, 4);
    // Doubled in both directions, each source pixel covers 2 by 2, so (3, 3) comes from (1, 1) and
    // (1, 2) from (0, 1).
    EXPECT_EQ(target.Pixel(3, 3), source.Pixel(1, 1));
    EXPECT_EQ(target.Pixel(1, 2), source.Pixel(0, 1));
    TPixelEngine colour(4, 2);
    source.StretchDrawTo(colour, 0, 0, 4, 2);
    // Target (2, 1) comes from source (1, 1) = 1 + 1 + 16 = 18, drawn as the grey (18, 18, 18).
    EXPECT_EQ(colour.Pixel(2, 1), MakeColour(18, 18, 18));
    TPixelEngine256 part(2, 2);
    target.DrawPartTo(part, 0, 0, 2, 2, 2, 2);
    // Part (1, 1) receives target (3, 3), which the stretch filled from source (1, 1).
    EXPECT_EQ(part.Pixel(1, 1), source.Pixel(1, 1));
    // A buffer copied onto itself reads the pixels as they were.
    target.DrawTo(target, 1, 0);
    // After the stretch, target (0, 0) and (1, 0) both hold source (0, 0); shifted one place
    // right, (1, 0) and (2, 0) hold it.
    EXPECT_EQ(target.Pixel(1, 0), source.Pixel(0, 0));
    EXPECT_EQ(target.Pixel(2, 0), source.Pixel(0, 0));
}

struct BlendCase
{
    // The mask level, the invert flag, the transparency, the tolerance, the red of the picture,
    // the red of the colour, and the red expected.
    int mask;
    bool invert;
    int transparency;
    int tolerance;
    int picture;
    int colour;
    int expected;
};

class MaskBlend : public ::testing::TestWithParam<BlendCase>
{
};

TEST_P(MaskBlend, MixesPictureAndColourByTheMask)
{
    const BlendCase c = GetParam();
    TPixelEngine256 mask(1, 1);
    mask.Fill(static_cast<uint8_t>(c.mask));
    TPixelEngine picture(1, 1);
    // The other channels of the picture and the colour differ, but only red is checked.
    picture.FillColour(MakeColour(c.picture, 0, 255));
    mask.BlendWithColour(picture, c.invert, c.transparency, c.tolerance,
                         MakeColour(c.colour, 255, 0));
    EXPECT_EQ(RedOf(picture.Pixel(0, 0)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MaskBlend,
    ::testing::Values(BlendCase{0, false, 0, 0, 200, 10, 10},    // mask 0: the colour
                      BlendCase{255, false, 0, 0, 200, 10, 200}, // mask 255: the picture
                      BlendCase{128, false, 0, 0, 200, 0, 100},
                      BlendCase{128, false, 0, 0, 0, 255, 127},
                      BlendCase{1, false, 0, 0, 0, 255, 254}, // truncated toward zero
                      BlendCase{2, false, 0, 0, 100, 0, 0},
                      BlendCase{250, false, 0, 5, 100, 0, 100}, // within the tolerance
                      BlendCase{249, false, 0, 5, 100, 0, 97},
                      BlendCase{0, true, 0, 0, 100, 0, 100},    // inverted mask
                      BlendCase{100, false, 155, 0, 60, 0, 60}, // transparency caps at 255
                      BlendCase{100, false, 50, 0, 255, 0, 150}));

TEST(PixelEngine256, BlendWithColourWorksPerChannelAndNeedsEqualSizes)
{
    TPixelEngine256 mask(2, 1);
    mask.Fill(51); // a fifth
    TPixelEngine picture(2, 1);
    picture.FillColour(MakeColour(255, 0, 100));
    mask.BlendWithColour(picture, false, 0, 0, MakeColour(0, 255, 0));
    // Each channel mixes on its own with m = 51: red 255 gives 51, green 255 from the colour gives
    // 204, and blue 100 gives 20.
    EXPECT_EQ(picture.Pixel(1, 0), MakeColour(51, 255 - 51, 20));
    TPixelEngine other(3, 1);
    other.FillColour(MakeColour(1, 2, 3));
    mask.BlendWithColour(other, false, 0, 0, 0);
    // A picture of a different size stays unchanged.
    EXPECT_EQ(other.Pixel(0, 0), MakeColour(1, 2, 3));
}

} // namespace
} // namespace lumora
