// SceneryTextures: painters working in whole pixels on a SurfaceTextures::kSize square; every
// pattern repeats across the layer's edges so that a wall or a road shows no seam.
#include "scenes/SceneryTextures.hpp"

#include <algorithm>
#include <string>

#include "scenes/ModelKit.hpp"
#include "scenes/SignFont.hpp"

namespace rd {

namespace {

constexpr int kSize = SurfaceTextures::kSize;

struct Rgba {
    int r, g, b, a;
};

void Put(PixelImage& image, int x, int y, Rgba c) {
    x = ((x % kSize) + kSize) % kSize;
    y = ((y % kSize) + kSize) % kSize;
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
    p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0, 255));
    p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0, 255));
    p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0, 255));
    p[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0, 255));
}

void Fill(PixelImage& image, int x0, int y0, int width, int height, Rgba c) {
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x)
            Put(image, x, y, c);
    }
}

// A grey level near `level` with a grain of ± spread, the same for the same pixel.
Rgba Grain(SceneryDice& dice, int level, int spread, int alpha = 0) {
    const int v = level + static_cast<int>(dice.Between(static_cast<float>(-spread),
                                                        static_cast<float>(spread)));
    return {v, v, v, alpha};
}

// Four lanes across the layer, which spans the road's width once and a dash's period along it:
// the asphalt in its own dark grey (the part is painted in the markings' white), the lane
// dashes a third of the period long and the edge lines unbroken.
void Asphalt(PixelImage& image) {
    SceneryDice dice(71);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            Put(image, x, y, Grain(dice, 72, 7));
    }
    // Darker patches of repair and oil, and pale stones in the mix.
    for (int patch = 0; patch < 7; ++patch) {
        const int x0 = dice.Pick(kSize);
        const int y0 = dice.Pick(kSize);
        const int w = 12 + dice.Pick(30);
        const int h = 20 + dice.Pick(50);
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                if (dice.Pick(5) > 0) Put(image, x, y, Grain(dice, 64, 4));
            }
        }
    }
    for (int stone = 0; stone < 700; ++stone)
        Put(image, dice.Pick(kSize), dice.Pick(kSize), Grain(dice, 86, 4));
    // A crack or two wandering along the road.
    for (int crack = 0; crack < 3; ++crack) {
        int x = dice.Pick(kSize);
        for (int y = 0; y < 60 + dice.Pick(80); ++y) {
            x += dice.Pick(3) - 1;
            Put(image, x, y + crack * 90, Grain(dice, 50, 4));
        }
    }
    // The layer's left edge is the road's middle (a face's coordinates run from its centre).
    const Rgba line{250, 250, 250, 0};
    for (int lane = -1; lane <= 1; ++lane)  // the dashes between the lanes
        Fill(image, lane * kSize / 4 - 1, 0, 3, kSize / 3, line);
    Fill(image, kSize / 2 - 5, 0, 3, kSize, line);  // the edge lines, 15 cm in from the kerbs
    Fill(image, kSize / 2 + 2, 0, 3, kSize, line);
}

struct FacadePlan {
    int columns;    // windows across the layer
    int rows;       // storeys up it
    int wallLevel;  // the wall's grey
    int wallGrain;
    Rgba glass;
    float windowWidth;   // share of a bay
    float windowHeight;  // share of a storey
    int litOneIn;        // about one window in this many is lit at night
};

constexpr FacadePlan kFacades[] = {
    {4, 4, 238, 6, {70, 92, 120, 0}, 0.86f, 0.7f, 3},   // glass: bands of tall panes
    {3, 3, 225, 26, {44, 52, 66, 0}, 0.5f, 0.52f, 4},   // brick: rows of sash windows
    {2, 2, 245, 10, {60, 72, 92, 0}, 0.42f, 0.42f, 2},  // plaster: two windows a floor
    {1, 1, 230, 0, {230, 230, 230, 0}, 0.0f, 0.0f, 1},  // corrugated: ribs, no windows
};

void PaintFacade(PixelImage& image, Facade facade) {
    const FacadePlan& plan = kFacades[static_cast<int>(facade)];
    SceneryDice dice(80 + static_cast<std::uint32_t>(facade));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Rgba c = Grain(dice, plan.wallLevel, plan.wallGrain / 3);
            if (facade == Facade::Brick && (y % 8 < 1 || (x + (y / 8) * 8) % 16 < 1)) {
                c = Grain(dice, 190, 6);  // mortar between courses
            } else if (facade == Facade::Brick) {
                c = Grain(dice, plan.wallLevel, plan.wallGrain / 6);
            }
            if (facade == Facade::Corrugated) {
                c = Grain(dice, 200 + ((x / 4) % 2) * 40, 4);
            }
            Put(image, x, y, c);
        }
    }
    if (plan.windowWidth <= 0) return;
    const int bay = kSize / plan.columns;
    const int storey = kSize / plan.rows;
    const int w = static_cast<int>(static_cast<float>(bay) * plan.windowWidth);
    const int h = static_cast<int>(static_cast<float>(storey) * plan.windowHeight);
    for (int row = 0; row < plan.rows; ++row) {
        for (int column = 0; column < plan.columns; ++column) {
            // Windows sit right of and below the bay's corner, so the layer's top-left corner,
            // the roofs' colour, stays wall.
            const int x0 = column * bay + bay - w - (bay - w) / 2;
            const int y0 = row * storey + (storey - h) / 2 + storey / 10;
            const bool lit = dice.Pick(plan.litOneIn) == 0;
            const int glow = lit ? 150 + dice.Pick(105) : 0;  // some lamps brighter than others
            Fill(image, x0 - 2, y0 - 2, w + 4, h + 4, {200, 200, 200, 0});  // the frame
            for (int y = y0; y < y0 + h; ++y) {
                for (int x = x0; x < x0 + w; ++x) {
                    // A sky reflection brighter towards the top of each pane.
                    const int sheen = (y0 + h - y) * 40 / std::max(h, 1);
                    Put(image, x, y,
                        {plan.glass.r + sheen, plan.glass.g + sheen, plan.glass.b + sheen, glow});
                }
            }
            if (facade == Facade::Glass) {  // the mullion down the middle
                Fill(image, x0 + w / 2 - 1, y0, 2, h, {170, 180, 190, 0});
            }
        }
    }
}

// Dots of a line of text, centred on the layer at height `top`, squashed or stretched so that
// on a sign three times as wide as it is high each dot is square.
void Lettering(PixelImage& image, std::string_view text, int top, int dotHeight, Rgba ink) {
    const int dots = static_cast<int>(text.size()) * 6 - 1;
    const int dotWidth = std::max(1, std::min(dotHeight / 3 + 1, (kSize - 24) / std::max(dots, 1)));
    int x = (kSize - dots * dotWidth) / 2;
    for (char c : text) {
        const SignGlyph& glyph = SignGlyphOf(c);
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (glyph[static_cast<std::size_t>(row)] & (0x10 >> column)) {
                    Fill(image, x + column * dotWidth, top + row * dotHeight, dotWidth, dotHeight,
                         ink);
                }
            }
        }
        x += 6 * dotWidth;
    }
}

void PaintSign(PixelImage& image, std::string_view place, int kilometres) {
    const Rgba green{24, 112, 62, 0};
    const Rgba white{250, 250, 245, 90};  // reflective: it catches a little light at night
    Fill(image, 0, 0, kSize, kSize, white);
    Fill(image, 8, 10, kSize - 16, kSize - 20, green);
    Lettering(image, place, 44, 11, white);
    Lettering(image, "^ " + std::to_string(kilometres) + " KM", 148, 10, white);
}

}  // namespace

SurfaceMapping AsphaltSurface(float roadWidth, float dashPeriod) {
    return {SurfaceTextures::Get("asphalt", Asphalt), roadWidth, dashPeriod, false};
}

SurfaceMapping FacadeSurface(Facade facade) {
    static constexpr const char* kNames[] = {"facade-glass", "facade-brick", "facade-plaster",
                                             "facade-corrugated"};
    static constexpr float kRepeat[] = {12, 10, 7, 6};
    const auto i = static_cast<std::size_t>(facade);
    const int layer = SurfaceTextures::Get(
        kNames[i], [facade](PixelImage& image) { PaintFacade(image, facade); });
    return {layer, kRepeat[i], kRepeat[i], true};
}

SurfaceMapping SignSurface(std::string_view place, int kilometres) {
    const std::string name = "sign-" + std::string(place) + "-" + std::to_string(kilometres);
    const int layer =
        SurfaceTextures::Get(name, [place = std::string(place), kilometres](PixelImage& image) {
            PaintSign(image, place, kilometres);
        });
    return {layer, 0, 0, false};
}

}  // namespace rd
