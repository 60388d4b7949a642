#include "basis/Farben.h"

#include <cmath>

namespace Farben {

QColor AusWindowsFarbe(std::int32_t wert, const QPalette& palette)
{
    const auto bits = static_cast<std::uint32_t>(wert);
    if ((bits >> 24) == 0xFF) {
        // The system colours the settings use, by their Windows index.
        switch (bits & 0xFF) {
        case 5: // window
            return palette.color(QPalette::Base);
        case 8: // window text
            return palette.color(QPalette::Text);
        case 13: // highlight
            return palette.color(QPalette::Highlight);
        case 14: // highlight text
            return palette.color(QPalette::HighlightedText);
        case 15: // button face
            return palette.color(QPalette::Button);
        case 20: // 3-D highlight
            return palette.color(QPalette::Light);
        case 22: // 3-D light
            return palette.color(QPalette::Midlight);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

std::int32_t NachWindowsFarbe(const QColor& farbe)
{
    return static_cast<std::int32_t>(farbe.red() | (farbe.green() << 8) | (farbe.blue() << 16));
}

namespace {

/** Relative luminance (sRGB), as the contrast rules of accessible design reckon it. */
double Leuchtdichte(const QColor& farbe)
{
    auto kanal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(farbe.redF()) + 0.7152 * kanal(farbe.greenF()) + 0.0722 * kanal(farbe.blueF());
}

} // namespace

double Kontrast(const QColor& a, const QColor& b)
{
    const double la = Leuchtdichte(a);
    const double lb = Leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor SchriftAuf(const QColor& hintergrund)
{
    // The contrast against black and against white decides.
    return Kontrast(Qt::black, hintergrund) >= Kontrast(Qt::white, hintergrund) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace Farben
