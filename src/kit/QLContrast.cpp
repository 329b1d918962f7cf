#include "QLContrast.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace {

double linear(double component)
{
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

QColor withLightness(const QColor &color, double lightness)
{
    const QColor hsl = color.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness)).toRgb();
}

// `color` at the lightness nearest its own, towards `target` (0 or 1), at
// which `good` holds; `good` is taken to hold at `target` and all the way to
// it from any lightness where it holds.
QColor nearest(const QColor &color, double target, const std::function<bool(const QColor &)> &good)
{
    double bad = color.toHsl().lightnessF();
    double fine = target;
    // Halving 24 times leaves less than one step of a byte.
    for (int i = 0; i < 24; ++i) {
        const double middle = (bad + fine) / 2;
        (good(withLightness(color, middle)) ? fine : bad) = middle;
    }
    return withLightness(color, fine);
}

// Answers already worked out: painting asks for the same few colours again
// and again. Main thread only, as painting is.
using Question = std::tuple<char, QRgb, QRgb, QRgb, int, int>;

QColor remembered(const Question &question, const std::function<QColor()> &work)
{
    static std::map<Question, QColor> answers;
    const auto found = answers.find(question);
    if (found != answers.end())
        return found->second;
    return answers.emplace(question, work()).first->second;
}

int thousandths(double value)
{
    return int(std::lround(value * 1000));
}

} // namespace

namespace QLContrast {

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor &top, const QColor &below)
{
    const QColor t = top.toRgb();
    const QColor b = below.toRgb();
    const double a = t.alphaF();
    return QColor::fromRgbF(float(t.redF() * a + b.redF() * (1 - a)), float(t.greenF() * a + b.greenF() * (1 - a)),
                            float(t.blueF() * a + b.blueF() * (1 - a)));
}

QColor lifted(const QColor &color, const QColor &surface, double minimum)
{
    const auto good = [&](const QColor &candidate) {
        return luminance(candidate) >= luminance(surface) && ratio(candidate, surface) >= minimum;
    };
    if (good(color))
        return color;
    const Question question{'l', color.rgba(), surface.rgba(), 0, thousandths(minimum), 0};
    return remembered(question, [&] { return nearest(color, 1.0, good); });
}

QColor deepened(const QColor &fill, double opacity, const QColor &surface, const QColor &label, double minimum)
{
    const auto good = [&](const QColor &candidate) {
        QColor laid = candidate;
        laid.setAlphaF(float(opacity));
        return ratio(label, over(laid, surface)) >= minimum;
    };
    if (good(fill))
        return fill;
    const Question question{'d', fill.rgba(), surface.rgba(), label.rgba(), thousandths(minimum),
                            thousandths(opacity)};
    return remembered(question, [&] { return nearest(fill, 0.0, good); });
}

} // namespace QLContrast
