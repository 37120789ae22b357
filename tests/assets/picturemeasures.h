// How the picture tests measure faces: fidelity to a lossless render and how far apart two faces look.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>

namespace PictureMeasures {

// The slot's own background, which shows through transparent pixels.
inline const QColor SlotGrey(239, 239, 239);

// An image as a slot shows it: over `background`, without alpha.
QImage shown(const QImage &image, const QColor &background = SlotGrey);

// Peak signal-to-noise ratio in dB over the three channels of two same-size images.
double psnr(const QImage &picture, const QImage &reference);

// The largest change of a 3 x 3 patch's mean in one channel, 0..255: an eye or a
// beak that turns colour moves its patch far, while noise along edges averages out.
double featureError(const QImage &picture, const QImage &reference);

// What a glance takes from a face shown over the slot grey, given its figure's
// coverage: the figure's colour histogram over bins of CIE L*a*b* (summing to
// 1) and its coverage in each of 5 x 5 cells of 13 x 13 pixels (its outline).
struct Signature
{
    QList<double> colours;
    QList<double> outline;
};
Signature signature(const QImage &shownFace, const QImage &figureMask);

// How far apart two faces look, 0..4: the L1 distance of the colour histograms
// (the tiles do not count) plus twice how little the outlines overlap. The same
// measure tools/artwork/quality.py prints.
double distance(const Signature &a, const Signature &b);

} // namespace PictureMeasures
