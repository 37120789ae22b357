// How the picture tests measure faces: fidelity to a lossless render and how far apart two faces look.
#include "picturemeasures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace PictureMeasures {

namespace {

// Bins of lightness (0..100) and of a* and b* (-100..100 each).
constexpr int LightnessBins = 4, ABins = 6;
// Side of one outline cell in pixels: a 65-pixel face gives 65 / 13 = 5 cells across, and 5 × 13 =
// 65 covers every pixel.
constexpr int ShapeCell = 13;
// How much the outline counts against the colours.
constexpr double ShapeWeight = 2;

// Maps low..high onto count equal bins and clamps values outside the range to the end bins. For
// example, a* = 30 over -100..100 with 6 bins gives 130 / 200 × 6 = 3.9, which falls in bin 3;
// value == high would give count, which is clamped to count - 1.
int bin(double value, double low, double high, int count)
{
    return std::clamp(int((value - low) / (high - low) * count), 0, count - 1);
}

// Inverse sRGB transfer curve: a channel from 0..255 to linear light in 0..1, so 255 gives 1.
double linear(double channel)
{
    const double c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The cube root of CIE Lab above the threshold, and the straight line below it that joins it near
// zero.
double labF(double t)
{
    return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116;
}

// CIE L*a*b* (D65) of an sRGB colour given as 0..255 channels.
void toLab(const double rgb[3], double lab[3])
{
    const double r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
    // X and Z are divided by the D65 white point, and Y's white is 1, so sRGB white gives fx = fy
    // = fz ≈ 1, which is L* = 100 with a* and b* ≈ 0.
    const double fx = labF((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double fy = labF(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double fz = labF((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
}

// c is 0 for red, 1 for green, and anything else for blue.
int channel(QRgb pixel, int c)
{
    return c == 0 ? qRed(pixel) : c == 1 ? qGreen(pixel) : qBlue(pixel);
}

// 3 x 3 mean of one channel around (x, y), the edges clamped.
double patchMean(const QImage &image, int x, int y, int c)
{
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            sum += channel(image.pixel(std::clamp(x + dx, 0, image.width() - 1),
                                       std::clamp(y + dy, 0, image.height() - 1)), c);
    // Clamped edge pixels are counted once for each time they are read, so the divisor stays 9
    // even at the borders.
    return sum / 9.0;
}

} // namespace

// Fills with the background, then paints the image over it, so any alpha is blended into an opaque
// result of the same size.
QImage shown(const QImage &image, const QColor &background)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(background);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

// Averages the squared channel differences over every pixel and all three channels. Identical
// images give infinity, and a mean of 26 gives 10·log10(65025 / 26) ≈ 34 dB.
double psnr(const QImage &picture, const QImage &reference)
{
    double squares = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                const int d = channel(picture.pixel(x, y), c) - channel(reference.pixel(x, y), c);
                squares += d * d;
            }
    const double mse = squares / (3.0 * picture.width() * picture.height());
    return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

// For every pixel and channel, compares the 3 × 3 means of the two images and keeps the largest
// gap; one pixel off by 90 in one channel moves each patch holding it by 10.
double featureError(const QImage &picture, const QImage &reference)
{
    double worst = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(patchMean(picture, x, y, c) - patchMean(reference, x, y, c)));
    return worst;
}

// Mask grey is the figure's coverage, and fully uncovered pixels are skipped. Each colour bin
// index is (L × 6 + a) × 6 + b, out of 4 × 6 × 6 = 144 bins. Pixels past the last whole cell add
// nothing to the outline.
Signature signature(const QImage &shownFace, const QImage &figureMask)
{
    Signature result;
    result.colours.fill(0, LightnessBins * ABins * ABins);
    const int across = shownFace.width() / ShapeCell;
    result.outline.fill(0, across * across);
    double total = 0;
    for (int y = 0; y < shownFace.height(); ++y) {
        for (int x = 0; x < shownFace.width(); ++x) {
            const double cover = qGray(figureMask.pixel(x, y)) / 255.0;
            if (cover == 0)
                continue;
            const QRgb p = shownFace.pixel(x, y);
            const double rgb[3] = {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
            double lab[3];
            toLab(rgb, lab);
            const int index = (bin(lab[0], 0, 100, LightnessBins) * ABins + bin(lab[1], -100, 100, ABins)) * ABins
                              + bin(lab[2], -100, 100, ABins);
            result.colours[index] += cover;
            total += cover;
            if (x < across * ShapeCell && y < across * ShapeCell)
                result.outline[y / ShapeCell * across + x / ShapeCell] += cover / (ShapeCell * ShapeCell);
        }
    }
    // Normalised by the total coverage, so the colour shares add up to 1.
    for (double &share : result.colours)
        share /= total;
    return result;
}

// Colour part: the L1 distance of two histograms that each add up to 1, so 0..2. Outline part: 1
// minus the sum of cell minima over the sum of cell maxima, 0 for identical outlines and 1 for
// outlines that share nothing, then doubled by ShapeWeight.
double distance(const Signature &a, const Signature &b)
{
    double colour = 0, shared = 0, joint = 0;
    for (qsizetype i = 0; i < a.colours.size(); ++i)
        colour += std::abs(a.colours[i] - b.colours[i]);
    for (qsizetype i = 0; i < a.outline.size(); ++i) {
        shared += std::min(a.outline[i], b.outline[i]);
        joint += std::max(a.outline[i], b.outline[i]);
    }
    return colour + ShapeWeight * (1 - shared / joint);
}

} // namespace PictureMeasures
