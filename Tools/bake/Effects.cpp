/*
 * Paints single frames of animated effects with cairo from a JSON recipe. drawEffectFrame finds
 * the painter for the recipe's kind, turns the frame index into a time t, and passes both canvas
 * and recipe on in a Frame. The painters build their pictures from shared pieces such as glow
 * discs, rings and sparks. No state carries over between frames, so painters that use randomness
 * start their stream again from the same seed each time, which keeps a piece on one path through
 * the animation.
 */
#include "Effects.h"

#include "Bake.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace bake
{
namespace
{

constexpr double kPi = 3.14159265358979323846;

struct Colour
{
    double r = 1, g = 1, b = 1, a = 1;
};

Colour parseColour(const std::string& text)
{
    Colour c;
    unsigned v = 0;
    // Only the seven-character form is read: "#ff8000" gives r 1, g about 0.502 and b 0, while
    // "#f80" stays opaque white.
    if (text.size() == 7 && text[0] == '#' && std::sscanf(text.c_str() + 1, "%06x", &v) == 1)
    {
        c.r = ((v >> 16) & 0xff) / 255.0;
        c.g = ((v >> 8) & 0xff) / 255.0;
        c.b = (v & 0xff) / 255.0;
    }
    return c;
}

std::vector<Colour> coloursOf(const rapidjson::Value& recipe)
{
    std::vector<Colour> out;
    const auto it = recipe.FindMember("colors");
    if (it != recipe.MemberEnd() && it->value.IsArray())
        for (const auto& c : it->value.GetArray())
            if (c.IsString())
                out.push_back(parseColour(c.GetString()));
    // Painters index colours 0 to 2 without checking, so the list is padded here: no colours gives
    // three whites, and A, B becomes A, B, B.
    while (out.size() < 3)
        out.push_back(out.empty() ? Colour{} : out.back());
    return out;
}

// Small deterministic random stream (splitmix64), so that a bake is repeatable.
struct Random
{
    uint64_t state;
    explicit Random(uint32_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits match a double's precision, so the result is at least 0 and below 1.
        return double(z >> 11) / double(1ull << 53);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

// Fast start, gentle stop: 0.5 gives 0.75. Callers keep t within 0 to 1, as the curve falls again
// beyond that.
double easeOut(double t)
{
    return 1.0 - (1.0 - t) * (1.0 - t);
}
// Holds 1 until from, then drops in a straight line to 0 at t = 1: with from 0.45, t 0.725 gives
// 0.5. from must be below 1.
double fadeOut(double t, double from)
{
    return t < from ? 1.0 : std::max(0.0, 1.0 - (t - from) / (1.0 - from));
}

// recipe is a reference and cr is borrowed, so a Frame must not outlive the drawEffectFrame call
// that built it. A copy, as in drawBeam, shares both.
struct Frame
{
    cairo_t* cr;
    double w, h, cx, cy, t; // t: 0..1 through a one-shot effect, or the phase of a loop
    double scale;           // pixels per design unit of the recipe
    const rapidjson::Value& recipe;
    std::vector<Colour> colours;
    bool loop;
};

void setColour(cairo_t* cr, const Colour& c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

void glowDisc(cairo_t* cr, double x, double y, double r, const Colour& inner, const Colour& outer,
              double alpha)
{
    // Finished flashes and the clear end of a swirl arm stop here, before a gradient is built.
    if (r <= 0.2 || alpha <= 0.0)
        return;
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.35, inner.r, inner.g, inner.b, alpha * 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.7, outer.r, outer.g, outer.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void starPath(cairo_t* cr, double x, double y, double r, double turn)
{
    for (int i = 0; i < 10; ++i)
    {
        // Ten points 36 degrees apart alternate between r and 0.45 r. Subtracting kPi / 2 points
        // the first tip up, because y grows downward.
        const double a = turn + i * kPi / 5 - kPi / 2;
        const double rr = (i % 2 == 0) ? r : r * 0.45;
        if (i == 0)
            cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        else
            cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// One small flying piece; its look is named by the recipe's "shape".
void particle(const Frame& f, const std::string& shape, double x, double y, double size, double turn,
              double alpha, const Colour& fill, const Colour& edge)
{
    cairo_t* cr = f.cr;
    if (shape == "star")
    {
        // The glow must come first: its fill consumes the current path, so after starPath it would
        // use up the star's outline too.
        glowDisc(cr, x, y, size * 1.6, fill, edge, alpha * 0.5);
        starPath(cr, x, y, size, turn);
        setColour(cr, fill, alpha);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(1.0, size * 0.12));
        setColour(cr, edge, alpha);
        cairo_stroke(cr);
    }
    else if (shape == "leaf" || shape == "shard" || shape == "drop")
    {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, turn);
        if (shape == "leaf")
        {
            cairo_move_to(cr, -size, 0);
            cairo_curve_to(cr, -size * 0.3, -size * 0.8, size * 0.5, -size * 0.6, size, 0);
            cairo_curve_to(cr, size * 0.5, size * 0.6, -size * 0.3, size * 0.8, -size, 0);
        }
        else if (shape == "shard")
        {
            cairo_move_to(cr, 0, -size);
            cairo_line_to(cr, size * 0.6, size * 0.2);
            cairo_line_to(cr, -size * 0.1, size * 0.9);
            cairo_line_to(cr, -size * 0.6, 0);
        }
        else
        {
            cairo_move_to(cr, 0, -size);
            cairo_curve_to(cr, size * 0.7, -size * 0.1, size * 0.7, size * 0.8, 0, size * 0.8);
            cairo_curve_to(cr, -size * 0.7, size * 0.8, -size * 0.7, -size * 0.1, 0, -size);
        }
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(-size, -size, size, size);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.35, fill.r, fill.g, fill.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, alpha);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, std::max(1.0, size * 0.14));
        setColour(cr, edge, alpha * 0.9);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    else
        glowDisc(cr, x, y, size, fill, edge, alpha);
}

// Sparks flying out from the centre along random directions, slowing and fading.
void sparks(const Frame& f, int count, double reach, double size, const std::string& shape, uint32_t seed)
{
    Random rnd(seed);
    const double gravity = numberOf(f.recipe, "gravity", 0.0) * f.scale;
    for (int i = 0; i < count; ++i)
    {
        // All five values are drawn before the delay test, so a waiting spark uses as many numbers
        // as a flying one. Skipping earlier would shift the stream and make later sparks jump
        // between frames.
        const double angle = rnd.range(0, 2 * kPi);
        const double speed = rnd.range(0.55, 1.0);
        const double delay = rnd.range(0.0, 0.25);
        const double spin = rnd.range(-4, 4);
        const double s = size * rnd.range(0.6, 1.2);
        // Each spark runs on its own clock: delay 0.2 at t 0.6 gives local 0.5, which puts it at
        // 0.75 of its final distance.
        const double local = std::clamp((f.t - delay) / (1.0 - delay), 0.0, 1.0);
        if (f.t < delay)
            continue;
        const double d = reach * speed * easeOut(local);
        const double x = f.cx + d * std::cos(angle);
        const double y = f.cy + d * std::sin(angle) + gravity * local * local;
        const double alpha = fadeOut(local, 0.45) * std::min(1.0, local * 8.0 + 0.2);
        particle(f, shape, x, y, s * (1.0 - 0.4 * local), angle + spin * local, alpha, f.colours[1],
                 f.colours[2]);
    }
}

// Draws thin triangles with their base at the centre. They reach full length at t of about 0.45,
// while slowly turning, thinning and fading.
void rays(const Frame& f, int count, double reach, double width, uint32_t seed)
{
    Random rnd(seed);
    const double grow = easeOut(std::min(1.0, f.t * 2.2));
    const double alpha = fadeOut(f.t, 0.2);
    for (int i = 0; i < count; ++i)
    {
        // The jitter is at most a fifth of a step, so rays cannot bunch up: 10 rays stand 36
        // degrees apart, each moved by up to 7.2.
        const double a = (i + rnd.range(-0.2, 0.2)) * 2 * kPi / count + f.t * 0.4;
        const double len = reach * grow * rnd.range(0.7, 1.0);
        const double wd = width * rnd.range(0.6, 1.0) * (1.0 - 0.5 * f.t);
        cairo_save(f.cr);
        cairo_translate(f.cr, f.cx, f.cy);
        cairo_rotate(f.cr, a);
        cairo_move_to(f.cr, 0, -wd * 0.5);
        cairo_line_to(f.cr, len, 0);
        cairo_line_to(f.cr, 0, wd * 0.5);
        cairo_close_path(f.cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, len, 0);
        const Colour& c0 = f.colours[0];
        const Colour& c1 = f.colours[1];
        cairo_pattern_add_color_stop_rgba(g, 0, c0.r, c0.g, c0.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.6, c1.r, c1.g, c1.b, alpha * 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, c1.r, c1.g, c1.b, 0);
        cairo_set_source(f.cr, g);
        cairo_fill(f.cr);
        cairo_pattern_destroy(g);
        cairo_restore(f.cr);
    }
}

// Paints a band that is clear at both edges and brightest midway, which is at radius unless radius
// is below width. With radius 4 and width 10 the inner edge is held at 0 and the peak sits at 7.
// The whole disc is filled, but its middle stays clear because cairo extends the first,
// transparent stop inward.
void ringAt(const Frame& f, double radius, double width, double alpha)
{
    if (radius <= 0 || alpha <= 0)
        return;
    const Colour& c0 = f.colours[0];
    const Colour& c1 = f.colours[1];
    cairo_pattern_t* g =
        cairo_pattern_create_radial(f.cx, f.cy, std::max(0.0, radius - width), f.cx, f.cy, radius + width);
    cairo_pattern_add_color_stop_rgba(g, 0, c1.r, c1.g, c1.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c0.r, c0.g, c0.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c1.r, c1.g, c1.b, 0);
    cairo_set_source(f.cr, g);
    cairo_arc(f.cr, f.cx, f.cy, radius + width, 0, 2 * kPi);
    cairo_fill(f.cr);
    cairo_pattern_destroy(g);
}

// Stacks a flash that is gone by t 0.4, then rays, a ring and sparks. The ring's outer edge stays
// within 0.93 R, inside the frame.
void drawBurst(const Frame& f)
{
    const double R = std::min(f.w, f.h) * 0.5;
    const double flash = std::max(0.0, 1.0 - f.t * 2.5);
    glowDisc(f.cr, f.cx, f.cy, R * (0.3 + 0.5 * easeOut(std::min(1.0, f.t * 3))), f.colours[0], f.colours[1],
             flash);
    rays(f, int(numberOf(f.recipe, "rays", 10)), R * 0.95, R * 0.18, uint32_t(numberOf(f.recipe, "seed", 1)));
    ringAt(f, R * 0.85 * easeOut(f.t), R * 0.08, fadeOut(f.t, 0.3) * numberOf(f.recipe, "ring", 0.8));
    // The added 7 gives the sparks a different stream from the rays, which use the plain seed.
    sparks(f, int(numberOf(f.recipe, "sparks", 16)), R * 0.92, R * numberOf(f.recipe, "sparkSize", 0.07),
           stringOf(f.recipe, "shape", "spark"), uint32_t(numberOf(f.recipe, "seed", 1)) + 7);
}

// A beam along the x axis through the centre: it flares, holds and thins away.
void drawBeamAlongX(const Frame& f)
{
    const double grow = easeOut(std::min(1.0, f.t * 3.0));
    const double alpha = fadeOut(f.t, 0.45);
    // The beam opens with grow, then thins. At t 0.3 grow is already 0.99, so the switch to 1.0
    // does not show; by t 0.9 the factor is 0.64.
    const double half =
        f.h * 0.5 * numberOf(f.recipe, "thickness", 0.5) * (f.t < 0.3 ? grow : 1.0 - 0.6 * (f.t - 0.3));
    const double len = f.w * 0.5 * (0.2 + 0.8 * grow);
    for (int layer = 0; layer < 3; ++layer)
    {
        // Layers go from wide and faint to narrow and strong: 100, 67 and 34 percent of half, with
        // peak opacity 0.5, 0.75 and 1 times alpha.
        const double hh = half * (1.0 - layer * 0.33);
        const Colour& c = f.colours[size_t(2 - layer)];
        cairo_pattern_t* g = cairo_pattern_create_linear(0, f.cy - hh, 0, f.cy + hh);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, alpha * (0.5 + 0.25 * layer));
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(f.cr, g);
        cairo_rectangle(f.cr, f.cx - len, f.cy - hh, 2 * len, 2 * hh);
        cairo_fill(f.cr);
        cairo_pattern_destroy(g);
    }
    const double core = half * 0.28;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, f.cy - core, 0, f.cy + core);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(f.cr, g);
    cairo_rectangle(f.cr, f.cx - len, f.cy - core, 2 * len, 2 * core);
    cairo_fill(f.cr);
    cairo_pattern_destroy(g);
    Random rnd(uint32_t(numberOf(f.recipe, "seed", 3)));
    const int dots = int(numberOf(f.recipe, "sparks", 14));
    for (int i = 0; i < dots; ++i)
    {
        const double along = rnd.range(-1, 1);
        const double drift = rnd.range(-1, 1) * half * 1.6 * f.t;
        const double x = f.cx + along * len;
        particle(f, stringOf(f.recipe, "shape", "spark"), x, f.cy + drift, f.h * 0.06 * rnd.range(0.5, 1.0),
                 along * 3, alpha * rnd.range(0.5, 1.0), f.colours[0], f.colours[1]);
    }
}

// A beam along the frame's x axis, or with "along": "y" up its y axis, for sprites that are stretched
// from their bottom edge towards a target.
void drawBeam(const Frame& f)
{
    if (stringOf(f.recipe, "along", "x") != "y")
    {
        drawBeamAlongX(f);
        return;
    }
    // Draw the x-axis beam in a frame turned a quarter: its x runs down the real frame's y.
    Frame turned = f;
    // The centre is swapped along with the size, since drawBeamAlongX uses both. A 40 by 200
    // sprite is drawn as 200 by 40 around 100, 20.
    std::swap(turned.w, turned.h);
    std::swap(turned.cx, turned.cy);
    cairo_save(f.cr);
    // Cairo applies these to points last call first: the turned centre moves to the origin,
    // rotates, then lands on the real centre. Another order would swing the beam off its place.
    cairo_translate(f.cr, f.cx, f.cy);
    cairo_rotate(f.cr, kPi / 2);
    cairo_translate(f.cr, -turned.cx, -turned.cy);
    drawBeamAlongX(turned);
    cairo_restore(f.cr);
}

void drawRing(const Frame& f)
{
    const double R = std::min(f.w, f.h) * 0.5;
    const int waves = int(numberOf(f.recipe, "waves", 2));
    for (int i = 0; i < waves; ++i)
    {
        // Waves follow one curve but start 0.18 apart on this faster clock. At t 0.5 the first two
        // are at 0.65 and 0.47; a wave still at 0 is not drawn.
        const double local = std::clamp(f.t * 1.3 - i * 0.18, 0.0, 1.0);
        ringAt(f, R * 0.9 * easeOut(local), R * 0.1 * (1.0 - 0.5 * local),
               fadeOut(local, 0.35) * (local > 0 ? 1 : 0));
    }
    glowDisc(f.cr, f.cx, f.cy, R * 0.45, f.colours[0], f.colours[2], std::max(0.0, 0.9 - f.t * 2.2));
    sparks(f, int(numberOf(f.recipe, "sparks", 10)), R * 0.9, R * 0.06, stringOf(f.recipe, "shape", "star"),
           uint32_t(numberOf(f.recipe, "seed", 5)));
}

// Soft blobs that sag, drip and shrink away (chocolate, jam, jelly).
void drawMelt(const Frame& f)
{
    Random rnd(uint32_t(numberOf(f.recipe, "seed", 9)));
    const double R = std::min(f.w, f.h) * 0.5;
    const int blobs = int(numberOf(f.recipe, "blobs", 9));
    const double alpha = fadeOut(f.t, 0.5);
    for (int i = 0; i < blobs; ++i)
    {
        // Each blob takes four random values whatever t is, so its angle, distance, sag and size
        // stay its own from frame to frame.
        const double a = rnd.range(0, 2 * kPi);
        const double d = R * rnd.range(0.15, 0.7) * (0.6 + 0.6 * easeOut(f.t));
        const double drop = R * 0.5 * f.t * f.t * rnd.range(0.4, 1.0);
        const double r = R * rnd.range(0.24, 0.4) * (1.0 - 0.55 * f.t);
        const double x = f.cx + d * std::cos(a);
        const double y = f.cy + d * std::sin(a) * 0.6 + drop;
        cairo_save(f.cr);
        cairo_translate(f.cr, x, y);
        // Scaling after the move stretches the blob about its own centre. At t 0.5 it is 1.25
        // times as tall as wide, with r at 0.725 of its start.
        cairo_scale(f.cr, 1.0, 1.0 + 0.5 * f.t);
        cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.35, -r * 0.4, r * 0.1, 0, 0, r);
        const Colour& hi = f.colours[0];
        const Colour& mid = f.colours[1];
        const Colour& lo = f.colours[2];
        cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.45, mid.r, mid.g, mid.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, alpha);
        cairo_set_source(f.cr, g);
        cairo_arc(f.cr, 0, 0, r, 0, 2 * kPi);
        cairo_fill(f.cr);
        cairo_pattern_destroy(g);
        cairo_restore(f.cr);
    }
    sparks(f, int(numberOf(f.recipe, "sparks", 6)), R * 0.8, R * 0.06, stringOf(f.recipe, "shape", "drop"),
           uint32_t(numberOf(f.recipe, "seed", 9)) + 3);
}

// Spiral arms turning about the centre; a loop turns once per cycle, a one-shot winds out and fades.
void drawSwirl(const Frame& f)
{
    const double squash = numberOf(f.recipe, "squash", 1.0);
    // Height is divided by squash because the drawing is flattened by it later. A 200 by 100 frame
    // with squash 0.5 gives R 92 by default, drawn 184 wide and 92 high. squash must be above 0.
    const double R = std::min(f.w, f.h / squash) * 0.5 * numberOf(f.recipe, "radius", 0.92);
    const int arms = int(numberOf(f.recipe, "arms", 4));
    // One whole turn brings a loop's arms back to where they began, so the cycle closes without a
    // jump.
    const double turn = f.t * 2 * kPi * (f.loop ? 1.0 : 1.5);
    const double alpha = f.loop ? 1.0 : fadeOut(f.t, 0.4);
    cairo_save(f.cr);
    // The centre is now 0, 0, so what follows uses local coordinates. ringAt adds f.cx and f.cy
    // itself and would land off centre here.
    cairo_translate(f.cr, f.cx, f.cy);
    cairo_scale(f.cr, 1.0, squash);
    glowDisc(f.cr, 0, 0, R, f.colours[2], f.colours[2], 0.55 * alpha);
    for (int arm = 0; arm < arms; ++arm)
    {
        const double base = turn + arm * 2 * kPi / arms;
        for (int s = 0; s < 26; ++s)
        {
            // 26 overlapping discs form an arm, sweeping 2.6 radians outward while they shrink and
            // fade to nothing at u = 1.
            const double u = s / 25.0;
            const double a = base + u * 2.6;
            const double r = R * (0.12 + 0.85 * u) * (f.loop ? 1.0 : 0.6 + 0.4 * easeOut(f.t));
            glowDisc(f.cr, r * std::cos(a), r * std::sin(a), R * 0.16 * (1.0 - 0.6 * u), f.colours[0],
                     f.colours[1], alpha * (1.0 - u) * 0.9);
        }
    }
    glowDisc(f.cr, 0, 0, R * 0.35, f.colours[0], f.colours[1], alpha);
    // A bright rim keeps a flattened swirl (a portal) readable as a hole in the board.
    cairo_set_line_width(f.cr, R * 0.09);
    setColour(f.cr, f.colours[1], alpha * 0.85);
    cairo_arc(f.cr, 0, 0, R * 0.96, 0, 2 * kPi);
    cairo_stroke(f.cr);
    cairo_restore(f.cr);
}

// A painter can be reached only through its entry here. The table is built on first use, which C++
// guarantees happens once even when threads arrive together, and is just read after that.
const std::map<std::string, std::function<void(const Frame&)>>& kinds()
{
    static const std::map<std::string, std::function<void(const Frame&)>> table = {
        {"burst", drawBurst}, {"beam", drawBeam},   {"ring", drawRing},
        {"melt", drawMelt},   {"swirl", drawSwirl},
    };
    return table;
}

} // namespace

bool drawEffectFrame(const rapidjson::Value& recipe, int index, int count, int width, int height, Image& out,
                     std::string& error)
{
    const std::string kind = stringOf(recipe, "kind");
    const auto found = kinds().find(kind);
    // Checked before any cairo object exists, so this return has nothing to release and leaves out
    // untouched.
    if (found == kinds().end())
    {
        error = "unknown effect kind '" + kind + "'";
        return false;
    }
    // Only a JSON true makes a loop; a number such as 1 does not. A loop divides by count, so 8
    // frames run from 0 to 0.875 and the start is not shown twice. A one-shot of 5 frames runs
    // 0.04, 0.255, 0.47, 0.685, 0.9.
    const bool loop = recipe.HasMember("loop") && recipe["loop"].IsBool() && recipe["loop"].GetBool();
    // A one-shot ends on an empty frame only in spirit: its last frame keeps a faint trace so that
    // no frame of the package is blank.
    const double t =
        loop ? double(index) / count : (count <= 1 ? 0.0 : 0.04 + 0.86 * double(index) / (count - 1));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const Frame frame{cr, double(width), double(height), width / 2.0,       height / 2.0,
                      t,  1.0,           recipe,         coloursOf(recipe), loop};
    found->second(frame);
    cairo_destroy(cr);
    out = imageFromSurface(surface);
    cairo_surface_destroy(surface);
    return true;
}

} // namespace bake
