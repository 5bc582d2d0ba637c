#include "PageEngine/Containers/Curl/CurlRenderer.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace ql {

namespace {

using Pixels::darken;
using Pixels::mix;
using Pixels::whole;
using std::numbers::pi;

// How dark each shadow is at its deepest, and how far it reaches in units of the roll's radius.
constexpr double rollShadowDepth = 0.42;
constexpr double rollShadowReach = 1.7;
constexpr double edgeShadowDepth = 0.26;
constexpr double edgeShadowReach = 0.6;

uint shareOf(double fraction)
{
    return uint(std::clamp(fraction, 0.0, 1.0) * whole);
}

/// All that depends only on how far a pixel is from the fold's line.
struct Band
{
    /// How far along the normal the paper seen here has come from, on the lower and the upper
    /// layer.
    float frontShift = 0;
    float backShift = 0;
    uint frontShade = 0;
    uint backShade = 0;
    uint beneathShade = 0;
    /// Less than whole at the roll's outline.
    uint cover = 0;
};

/// Works backwards: for each pixel of the frame it finds the point of the sheet that lies there.
/// Most of a row shows one page or the other unchanged, and is copied.
class CurlRenderer
{
public:
    CurlRenderer(const CurlSheets &sheets, const Fold &fold)
        : m_sheets(sheets)
        , m_fold(fold)
        , m_front(reinterpret_cast<const QRgb *>(sheets.front.constBits()))
        , m_width(sheets.front.width())
        , m_height(sheets.front.height())
        , m_normalX(float(fold.normal.x()))
        , m_normalY(float(fold.normal.y()))
        , m_edgeReach(float(edgeShadowReach * fold.radius + 1))
    {
        const double reach = fold.radius * (1 + rollShadowReach);
        for (int index = 0; index <= (reach + 1) * bandsPerPixel; ++index)
            m_bands.push_back(bandAt((index + 0.5) / bandsPerPixel));
    }

    void renderRow(QRgb *out, int y) const
    {
        const auto *beneath = reinterpret_cast<const QRgb *>(m_sheets.beneath.constScanLine(y));
        const double distanceAtLeft = m_fold.distanceOf({0.5, y + 0.5});
        const int rollStart = column(-distanceAtLeft / m_normalX);
        const int shadowEnd =
            column((m_fold.radius * (1 + rollShadowReach) - distanceAtLeft) / m_normalX);

        std::memcpy(out, m_front + qsizetype(y) * m_width, size_t(rollStart) * sizeof(QRgb));
        drawFlap(out, y, rollStart, distanceAtLeft);
        for (int x = rollStart; x < shadowEnd; ++x)
            out[x] = rollPixel(x, y, float(distanceAtLeft) + float(x) * m_normalX, beneath[x]);
        std::memcpy(out + shadowEnd, beneath + shadowEnd,
                    size_t(m_width - shadowEnd) * sizeof(QRgb));
    }

private:
    static constexpr int bandsPerPixel = 4;

    int column(double x) const { return int(std::clamp(std::ceil(x), 0.0, double(m_width))); }

    Band bandAt(double distance) const
    {
        const double radius = m_fold.radius;
        const double sine = std::min(1.0, distance / radius);
        const double angle = std::asin(sine);
        const double turnedAway = 1 - std::cos(angle);
        const double gloss = std::sin(pi * std::min(1.0, sine * 1.25));
        const double shadowLeft = 1 - std::max(0.0, distance - radius) / (rollShadowReach * radius);
        return {.frontShift = float(radius * angle - distance),
                .backShift = float(radius * (pi - angle) - distance),
                .frontShade = shareOf(0.3 * sine * sine),
                .backShade = shareOf(flapShade * (1 - gloss) + 0.26 * turnedAway),
                .beneathShade = shareOf(rollShadowDepth * std::pow(std::max(0.0, shadowLeft), 2.2)),
                .cover = shareOf(radius + 0.5 - distance)};
    }

    /// How far a point is inside the sheet, in pixels; negative outside, where corners are round.
    float depthInSheet(float x, float y) const
    {
        const float across = std::min(x + 0.5F, float(m_width) - 0.5F - x);
        const float down = std::min(y + 0.5F, float(m_height) - 0.5F - y);
        if (across < 0 && down < 0)
            return -std::sqrt(across * across + down * down);
        return std::min(across, down);
    }

    QRgb nearest(float x, float y) const
    {
        const qsizetype row = std::clamp(int(y + 0.5F), 0, m_height - 1);
        return m_front[row * m_width + std::clamp(int(x + 0.5F), 0, m_width - 1)];
    }

    QRgb sample(float x, float y) const
    {
        const int fineX = std::clamp(int(x * whole), 0, (m_width - 1) * int(whole) - 1);
        const int fineY = std::clamp(int(y * whole), 0, (m_height - 1) * int(whole) - 1);
        const QRgb *above = m_front + qsizetype(fineY >> 8) * m_width + (fineX >> 8);
        const QRgb *below = above + m_width;
        return mix(mix(above[0], above[1], fineX & 0xFF), mix(below[0], below[1], fineX & 0xFF),
                   fineY & 0xFF);
    }

    /// Lays the point of the sheet, face down, over a pixel; or the shadow of its edge, if it is
    /// near.
    QRgb withBack(QRgb pixel, float x, float y, uint shade) const
    {
        const float depth = depthInSheet(x, y);
        if (depth <= -m_edgeReach)
            return pixel;
        if (depth < 0.5F) {
            const float nearness = 1 + std::min(0.0F, depth) / m_edgeReach;
            pixel = darken(pixel, uint(float(edgeShadowDepth * whole) * nearness * nearness));
            if (depth <= -0.5F)
                return pixel;
        }
        // The print shows so faintly on the back that smoothing it would not be seen.
        const QRgb back = darken(m_sheets.back.behind(nearest(x, y)), shade);
        return depth >= 0.5F ? back : mix(pixel, back, uint((depth + 0.5F) * whole));
    }

    /// The part that lies flat and face down: a mirror image, so its points move evenly along a
    /// row.
    void drawFlap(QRgb *out, int y, int end, double distanceAtLeft) const
    {
        const auto shift = float(pi * m_fold.radius - 2 * distanceAtLeft);
        const float startX = shift * m_normalX;
        const float startY = float(y) + shift * m_normalY;
        const float stepX = 1 - 2 * m_normalX * m_normalX;
        const float stepY = -2 * m_normalX * m_normalY;

        int begin = 0;
        const auto keepWithin = [&](float start, float step, int size) {
            const float safeStep = std::abs(step) < 1e-6F ? 1e-6F : step;
            const float one = (-m_edgeReach - 1 - start) / safeStep;
            const float other = (float(size) + m_edgeReach - start) / safeStep;
            begin = std::max(begin, column(std::min(one, other)));
            end = std::min(end, column(std::max(one, other)));
        };
        keepWithin(startX, stepX, m_width);
        keepWithin(startY, stepY, m_height);

        const uint shade = shareOf(flapShade);
        for (int x = begin; x < end; ++x)
            out[x] = withBack(out[x], startX + float(x) * stepX, startY + float(x) * stepY, shade);
    }

    QRgb rollPixel(int x, int y, float distance, QRgb beneath) const
    {
        const Band &band = m_bands[size_t(std::max(0.0F, distance) * bandsPerPixel)];
        const float frontX = float(x) + band.frontShift * m_normalX;
        const float frontY = float(y) + band.frontShift * m_normalY;
        const float frontDepth = depthInSheet(frontX, frontY);

        // The roll's shadow ends where the roll does.
        const float besideRoll = std::clamp(1 + frontDepth / (2 * m_edgeReach), 0.0F, 1.0F);
        const QRgb ground =
            darken(beneath, uint(float(band.beneathShade) * besideRoll * besideRoll));
        if (band.cover == 0)
            return ground;

        const float backX = float(x) + band.backShift * m_normalX;
        const float backY = float(y) + band.backShift * m_normalY;
        QRgb pixel = ground;
        if (frontDepth > -0.5F && depthInSheet(backX, backY) < 0.5F) {
            const QRgb front = darken(sample(frontX, frontY), band.frontShade);
            pixel = mix(ground, front, shareOf(frontDepth + 0.5F));
        }
        return mix(ground, withBack(pixel, backX, backY, band.backShade), band.cover);
    }

    /// The flat part is a little darker than the top of the roll, which catches the light.
    static constexpr double flapShade = 0.016;

    const CurlSheets &m_sheets;
    const Fold &m_fold;
    const QRgb *m_front;
    int m_width;
    int m_height;
    float m_normalX;
    float m_normalY;
    float m_edgeReach;
    std::vector<Band> m_bands;
};

} // namespace

void renderCurl(QImage &frame, const CurlSheets &sheets, const Fold &fold)
{
    Q_ASSERT(sheets.front.size() == sheets.beneath.size());
    if (frame.size() != sheets.front.size())
        frame = QImage(sheets.front.size(), QImage::Format_RGB32);
    frame.setDevicePixelRatio(sheets.front.devicePixelRatio());

    const CurlRenderer renderer(sheets, fold);
    for (int y = 0; y < frame.height(); ++y)
        renderer.renderRow(reinterpret_cast<QRgb *>(frame.scanLine(y)), y);
}

} // namespace ql
