/*
 * Converts twips to device pixels and combines pixel rectangles, so the windows can place
 * controls, size a canvas and paint bars. Bars are drawn at edges rounded to the nearest pixel by
 * toPixels. repaintArea rounds outwards instead, so the area it returns holds whatever barRect
 * gives before and after a move. paintBars then clips every fill to that area through intersected.
 */
#include "Pixels.h"

namespace rt
{

namespace
{
double devicePixels(float twips, double scale)
{
    // At scale 1.5, 240 twips give 240 * 1.5 / 15 = 24 device pixels.
    return double(twips) * scale / kTwipsPerPixel;
}
} // namespace

PixelRect intersected(const PixelRect& a, const PixelRect& b)
{
    const PixelRect r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    // Every empty overlap becomes the all-zero rectangle, so results compare equal with ==.
    return r.empty() ? PixelRect {} : r;
}

PixelRect united(const PixelRect& a, const PixelRect& b)
{
    // An empty operand is skipped; otherwise its zero corners would stretch the union to the
    // origin.
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

int toPixels(float twips, double scale)
{
    return static_cast<int>(std::lround(devicePixels(twips, scale)));
}

PixelRect controlRect(const TwipRect& twips, double scale)
{
    const int left = toPixels(twips.left, scale), top = toPixels(twips.top, scale);
    // Width 1335 twips at 1.25 gives 111.25, so 111 pixels wherever the left edge lands.
    return { left, top, left + toPixels(twips.width, scale), top + toPixels(twips.height, scale) };
}

double fitScale(double availableWidth, double availableHeight, double neededWidth, double neededHeight)
{
    // For 302 by 568 available and 421 by 338 needed, the width's 0.717 is the tighter and wins.
    return std::clamp(std::min(availableWidth / neededWidth, availableHeight / neededHeight), kMinFit, 1.0);
}

int wholeCssPixels(int pixels, double ratio)
{
    // A ratio such as 4/3 comes as a float's nearest: a device pixel count
    // within a thousandth of a whole one is whole.
    constexpr double kTolerance = 1e-3;
    // For 445 pixels at ratio 3, 148.33 gives 149 CSS pixels, and 149 * 3 = 447 is whole, so 447
    // is returned.
    const double least = std::ceil(pixels / ratio - kTolerance);
    for (double css = least; css <= least + kMaxCssPadding; ++css) {
        const double device = css * ratio;
        if (device >= pixels - kTolerance && std::abs(device - std::round(device)) < kTolerance)
            return static_cast<int>(std::lround(device));
    }
    return pixels;
}

PixelRect barRect(const Bar& bar, double scale)
{
    return { toPixels(bar.left(), scale), toPixels(bar.top(), scale), toPixels(bar.left() + bar.width(), scale),
        toPixels(bar.top() + bar.height(), scale) };
}

PixelRect repaintArea(const Bar& bar, float oldTop, float oldWidth, double scale)
{
    // Rounded outwards: a rounding that moves an edge by a pixel cannot
    // leave that pixel out.
    const auto down = [scale](float twips) { return static_cast<int>(std::floor(devicePixels(twips, scale))); };
    const auto up = [scale](float twips) { return static_cast<int>(std::ceil(devicePixels(twips, scale))); };
    const auto covered = [&](float top, float width) {
        // A bar of width 0 covers nothing, so only its other rectangle counts.
        if (width <= 0)
            return PixelRect {};
        return PixelRect { down(bar.left()), down(top), up(bar.left() + width), up(top + bar.height()) };
    };
    return united(covered(oldTop, oldWidth), covered(bar.top(), bar.width()));
}

void paintBars(const std::vector<const Bar*>& bars, const PixelRect& dirty, double scale, const PaintFill& fill)
{
    const int border = borderWidth(scale);
    const auto paint = [&](const Bar& bar) {
        const PixelRect outside = barRect(bar, scale);
        const PixelRect part = intersected(outside, dirty);
        if (part.empty()) // also a bar of width 0
            return;
        fill(part, bar.borderColor());
        // A bar thinner than two borders has an empty inside and shows its border colour only.
        const PixelRect inside { outside.left + border, outside.top + border, outside.right - border,
            outside.bottom - border };
        const PixelRect fillPart = intersected(inside, dirty);
        if (!fillPart.empty())
            fill(fillPart, bar.fillColor());
    };
    // Bars at rest are painted first, so sliding bars end up on top.
    for (const Bar* bar : bars)
        if (bar->atHome())
            paint(*bar);
    for (const Bar* bar : bars)
        if (!bar->atHome())
            paint(*bar);
}

} // namespace rt
