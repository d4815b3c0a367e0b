// Tests of the built-in sounds: one for every game path, audible, levelled, seamless, distinct.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/BuiltInClips.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/Synth.hpp"

namespace rd {
namespace {

double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double e = 0;
    for (std::size_t i = from; i < to; ++i)
        e += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(e / static_cast<double>(to - from)) : 0;
}

TEST(BuiltInClips, EveryPathTheGameLoadsHasOne) {
    const char* paths[] = {
        "SirenSounds/FeuerwehrautoSirenen-GermanFiretruckSound-MP3Klingelton",
        "SirenSounds/RettungswagenSireneSound-GermanAmbulanceMP3Klingelton",
        "SirenSounds/SireneDeutschesPolizeiAuto-GermanPoliceCarMP3Klingelton",
        "SirenSounds/mixkit-emergency-car-arrival-1655",
        "NewSound/low_off",
        "NewSound/high_off",
        "NewSound/demo_acceleration",
        "NewSound/demo_deceleration",
        "sound/break",
        "sound/small_impact",
        "sound/click",
        "sound/RPG_Menu_Twinkle_03",
        "sound/Win_01B",
        "sound/gameover",
        "sound/CrazyPuzzleElectronic",
    };
    for (const char* path : paths)
        EXPECT_NE(FindBuiltInClip(path), nullptr) << path;
    EXPECT_EQ(FindBuiltInClip("sound/nothing"), nullptr);
}

TEST(BuiltInClips, AudibleLevelledOfTheirLengthAndCleanAtTheEdges) {
    for (const BuiltInClip& recipe : BuiltInClips()) {
        const auto clip = SynthesiseClip(recipe);
        const std::string path(recipe.path);
        ASSERT_EQ(clip->channels(), 1) << path;
        EXPECT_EQ(clip->frames(), synth::Frames(recipe.seconds)) << path;
        EXPECT_NEAR(clip->length(), recipe.seconds, 1e-4) << path;
        const auto& s = clip->samples();
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 0.9f + 1e-5f) << path;
        // Either at the common loudness, or as loud as the peak limit allows.
        const double rms = Rms(s);
        EXPECT_TRUE(std::fabs(rms - 0.158) < 0.01 || peak > 0.89f) << path << " rms " << rms;
        EXPECT_GT(rms, 0.03) << path;
        if (!recipe.loop) {
            EXPECT_LT(std::fabs(s.front()), 1e-3f) << path << " starts with a click";
            EXPECT_LT(std::fabs(s.back()), 1e-3f) << path << " ends with a click";
        }
    }
}

TEST(BuiltInClips, LoopsHaveNoStepAtTheSeam) {
    for (const BuiltInClip& recipe : BuiltInClips()) {
        if (!recipe.loop) continue;
        const auto clip = SynthesiseClip(recipe);
        const auto& s = clip->samples();
        // A step at the seam shows as a jump in the second difference, which a smooth
        // waveform keeps small; compare the two samples either side of the seam with the rest.
        const std::size_t n = s.size();
        auto bend = [&](std::size_t i) {  // second difference around i, wrapping
            return std::fabs(s[(i + n - 1) % n] - 2 * s[i] + s[(i + 1) % n]);
        };
        std::vector<float> bends;
        for (std::size_t i = 1; i + 1 < n; ++i)
            bends.push_back(bend(i));
        std::sort(bends.begin(), bends.end());
        const float typical = bends[bends.size() * 999 / 1000];
        const float seam = std::max(bend(0), bend(n - 1));
        EXPECT_LE(seam, typical) << recipe.path << ": seam " << seam << ", 99.9% of bends "
                                 << typical;
        // Loudness must not dip or swell across the seam either.
        const std::size_t w = synth::Frames(0.05);
        const double edges = (Rms(s, 0, w) + Rms(s, s.size() - w)) / 2;
        EXPECT_NEAR(edges / Rms(s), 1.0, 0.6) << recipe.path;
    }
}

TEST(BuiltInClips, DeterministicAndCachedOnce) {
    ClipLibrary::ClearCache();
    const auto* recipe = FindBuiltInClip("sound/small_impact");
    EXPECT_EQ(SynthesiseClip(*recipe)->samples(), SynthesiseClip(*recipe)->samples());
    EXPECT_FALSE(ClipLibrary::IsCached("sound/small_impact"));
    const auto first = ClipLibrary::LoadBuiltIn("sound/small_impact");
    EXPECT_TRUE(ClipLibrary::IsCached("sound/small_impact"));
    EXPECT_EQ(ClipLibrary::LoadBuiltIn("sound/small_impact"), first);
    EXPECT_EQ(ClipLibrary::LoadBuiltIn("sound/none"), nullptr);
}

// The pitch of 40 ms windows, by autocorrelation between 250 and 2000 Hz.
std::vector<double> PitchTrack(const std::vector<float>& s) {
    const std::size_t window = synth::Frames(0.04);
    const int minLag = synth::kRate / 2000;
    const int maxLag = synth::kRate / 250;
    std::vector<double> track;
    for (std::size_t start = 0; start + window + maxLag < s.size(); start += window) {
        std::vector<double> score(maxLag + 1, 0);
        double best = 0;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double sum = 0;
            for (std::size_t i = start; i < start + window; ++i)
                sum += static_cast<double>(s[i]) * s[i + static_cast<std::size_t>(lag)];
            score[lag] = sum;
            best = std::max(best, sum);
        }
        int lag = minLag;  // the shortest lag nearly as good as the best: the fundamental
        while (score[lag] < 0.9 * best)
            ++lag;
        while (lag < maxLag && score[lag + 1] > score[lag])
            ++lag;
        track.push_back(static_cast<double>(synth::kRate) / lag);
    }
    return track;
}

struct SirenShape {
    double low, high;  // 5th and 95th percentile of pitch
    int turns;         // how often the pitch changes direction by more than 5 %
};

SirenShape Shape(std::string_view path) {
    std::vector<double> track = PitchTrack(SynthesiseClip(*FindBuiltInClip(path))->samples());
    SirenShape shape{0, 0, 0};
    int direction = 0;
    for (std::size_t i = 1; i < track.size(); ++i) {
        const double change = track[i] / track[i - 1] - 1;
        if (std::fabs(change) < 0.05) continue;
        const int d = change > 0 ? 1 : -1;
        if (d != direction) ++shape.turns;
        direction = d;
    }
    std::sort(track.begin(), track.end());
    shape.low = track[track.size() / 20];
    shape.high = track[track.size() * 19 / 20];
    return shape;
}

TEST(BuiltInClips, TheFourSirensAreClearlyDistinct) {
    const SirenShape fire =
        Shape("SirenSounds/FeuerwehrautoSirenen-GermanFiretruckSound-MP3Klingelton");
    const SirenShape ambulance =
        Shape("SirenSounds/RettungswagenSireneSound-GermanAmbulanceMP3Klingelton");
    const SirenShape police =
        Shape("SirenSounds/SireneDeutschesPolizeiAuto-GermanPoliceCarMP3Klingelton");
    const SirenShape yelp = Shape("SirenSounds/mixkit-emergency-car-arrival-1655");
    // Fire truck: a low two-tone, a fourth apart.
    EXPECT_NEAR(fire.low, 370, 20);
    EXPECT_NEAR(fire.high, 494, 25);
    // Ambulance: a high two-tone, high first.
    EXPECT_NEAR(ambulance.low, 770, 40);
    EXPECT_NEAR(ambulance.high, 960, 50);
    // Police: a wide, slow wail — few turns in four seconds.
    EXPECT_GT(police.high - police.low, 600);
    EXPECT_LE(police.turns, 4);
    // Yelp: a wide sweep repeated fast — many turns in under two seconds.
    EXPECT_GT(yelp.high - yelp.low, 500);
    EXPECT_GE(yelp.turns, 8);
}

}  // namespace
}  // namespace rd
