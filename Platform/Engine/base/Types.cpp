/*
 * Unions of rectangles, products and inverses of affine transforms, and the fitting of a shape
 * into an area.
 */
#include "Engine/base/Types.h"

#include <cmath>

namespace engine
{

const Color3B Color3B::White{255, 255, 255};
const Color3B Color3B::Black{0, 0, 0};
const Color3B Color3B::Grey{166, 166, 166};
const Color3B Color3B::Red{255, 0, 0};

Rect Rect::united(const Rect& r) const
{
    const float x0 = std::min(minX(), r.minX());
    const float y0 = std::min(minY(), r.minY());
    const float x1 = std::max(maxX(), r.maxX());
    const float y1 = std::max(maxY(), r.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Transform Transform::operator*(const Transform& o) const
{
    // The translation of o passes through this transform too: a scale by 2 after a shift by 3
    // shifts by 6.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Transform Transform::inverse() const
{
    const float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned in its place.
    if (det == 0)
        return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Transform::apply(const Rect& r) const
{
    // Under rotation any corner may become an extreme, so all four are mapped and the result is
    // the upright box around them.
    const Vec2 corners[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                             apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    return boundsOf(corners, 4);
}

Rect fitShape(Size area, Size shape)
{
    float height = area.height;
    // Full height is tried first, full width only if that is too wide. A 4 by 3 shape in 1000 by
    // 600 gives 800 by 600 at (100, 0); in 600 by 800 the width 1066 is too much, so it becomes
    // 600 by 450 at (0, 175).
    float width = std::floor(height * shape.width / shape.height);
    if (width > area.width)
    {
        width = area.width;
        height = std::floor(width * shape.height / shape.width);
    }
    return Rect(std::floor((area.width - width) / 2), std::floor((area.height - height) / 2), width, height);
}

} // namespace engine
