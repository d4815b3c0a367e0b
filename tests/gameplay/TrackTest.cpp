// Track: segments move to the front once wholly behind the camera's view, several in one frame,
// and each city runs through its styles with its transition pieces.
#include <vector>

#include "DrivingFixture.hpp"
#include "platform/render/Camera.hpp"

namespace rd::test {
namespace {

// Moves the main camera along z by hand and, after a frame, reads from the transforms where the
// track's segments stand and which child of each is active. Lay has to run first, since it finds
// the track and camera that the other helpers dereference. A segment keeps its child index when it
// jumps to the front, so a test can follow it by a fixed number. On this rest the checks of when
// segments move, which styles follow one another and how a restart lays the ring out.
class Road : public DrivingFixture {
  protected:
    Track* track = nullptr;
    Transform* camera = nullptr;

    void Lay(int city) {
        Load(0, city);
        GameUi::GameScr = Scr::GamePauseScr;  // the vehicle stands; the camera is ours to move
        track = road();
        ASSERT_NE(track, nullptr);
        camera = GameObject::Find("Main Camera")->transform();
        track->ResetGame();
    }
    float SegmentZ(int i) const { return track->transform()->GetChild(i)->position().z; }
    // The number is the child index of the first active variant, which the tests compare with
    // style numbers; -1 means that no variant is active.
    int ShownVariant(int i) const {
        Transform* segment = track->transform()->GetChild(i);
        for (int v = 0; v < segment->childCount(); ++v) {
            if (segment->GetChild(v)->gameObject()->activeSelf()) return v;
        }
        return -1;
    }
    // The position is set before the frame runs, so the track answers to it within the same call.
    void CameraAt(float z) {
        camera->SetPosition({0, 5, z});
        Frame();
    }
};

// The nearest point of the view must always stand on a segment: a segment that went while its
// far end was still in view left the ground under the vehicle open to the sky.
TEST_F(Road, ASegmentMovesOnceAllOfItIsBehindTheView) {
    Lay(0);
    const int segments = track->transform()->childCount();
    for (int i = 0; i < segments; ++i) {
        EXPECT_EQ(SegmentZ(i), i * 60.0f);
        EXPECT_EQ(ShownVariant(i), 0);
    }
    const auto* lens = camera->GetComponent<Camera>();
    int moves = 0;
    // Quarter steps are exact in a float, so z gathers no rounding error over the 800 frames.
    for (float z = 0; z < 200; z += 0.25f) {
        const float before = SegmentZ(0);
        CameraAt(z);
        moves += SegmentZ(0) != before ? 1 : 0;
        const float nearest = NearestZInView(*lens);
        bool underfoot = false;
        for (int i = 0; i < segments; ++i) {
            // A segment's position is its middle, so its ends lie half a length to either side.
            const float from = SegmentZ(i) - Track::trackLenth / 2;
            const float to = SegmentZ(i) + Track::trackLenth / 2;
            // This fails if a segment moves too late, the underfoot check if it moves too early.
            EXPECT_GE(to, nearest) << "segment " << i << " left behind the view at " << z;
            underfoot = underfoot || (from <= nearest && nearest <= to);
        }
        ASSERT_TRUE(underfoot) << "no road at the view's nearest point " << nearest << ", camera "
                               << z;
    }
    EXPECT_EQ(moves, 1) << "segment 0 moved once, to the end of the ring";
    EXPECT_EQ(SegmentZ(0), segments * 60.0f);
}

TEST_F(Road, SeveralSegmentsLeftBehindMoveInOneFrame) {
    Lay(1);
    // Read before the camera jumps, because the moved segments are measured from the old end of
    // the ring.
    const float ringEnd = SegmentZ(track->transform()->childCount() - 1);
    CameraAt(200);  // segments at 0, 60 and 120 are more than 24 behind
    EXPECT_EQ(SegmentZ(0), ringEnd + 60);
    EXPECT_EQ(SegmentZ(1), ringEnd + 120);
    EXPECT_EQ(SegmentZ(2), ringEnd + 180);
    // Segment 3 is only 20 behind the camera (200 - 180), so it stays.
    EXPECT_EQ(SegmentZ(3), 180);
}

// The styles a city is expected to enter, in order; the one it starts in is not listed.
struct CityStyles {
    int city;
    std::vector<int> styles;
};

// GoogleTest finds this by the argument's type and prints the city instead of raw bytes.
void PrintTo(const CityStyles& c, std::ostream* os) {
    *os << "City" << c.city;
}

class CitySequences : public Road, public ::testing::WithParamInterface<CityStyles> {};

TEST_P(CitySequences, RunThroughTheCitysStylesInOrder) {
    Lay(GetParam().city);
    std::vector<int> styles;
    std::vector<int> firstPieces;
    float z = 0;
    // The starting style is only the baseline, so that the loop records changes alone.
    int style = track->roadStyle();
    // The step limit ends the loop if the style stops changing; the list is then too short and the
    // comparison below fails.
    for (int step = 0; step < 3000 && styles.size() < GetParam().styles.size(); ++step) {
        // Half the distance between segments, so one step does not carry two of them out of view.
        z += 30;
        CameraAt(z);
        if (track->roadStyle() != style) {
            style = track->roadStyle();
            styles.push_back(style);
            // Read in the frame of the change, when segment 0 is expected to carry the first piece
            // of the new style.
            firstPieces.push_back(ShownVariant(0));
        }
    }
    EXPECT_EQ(styles, GetParam().styles);
    const int lastStyle = GetParam().city == 0 ? 4 : 3;
    for (std::size_t k = 0; k < styles.size(); ++k) {
        const int piece = firstPieces[k];
        if (GetParam().city == 3) {
            // City 3 has one fixed piece into style 3 and one into style 0; -1 stands for the
            // other styles, which may start with either 4 or 5.
            const int expected = styles[k] == 3 ? 6 : styles[k] == 0 ? 7 : -1;
            if (expected >= 0) {
                EXPECT_EQ(piece, expected) << "style " << styles[k];
            } else {
                EXPECT_TRUE(piece == 4 || piece == 5) << piece;
            }
        } else if (styles[k] == lastStyle) {
            EXPECT_EQ(piece, lastStyle) << "the last style starts without a transition";
        } else {
            // Transition pieces follow the plain styles: 5 or 6 in city 0, 4 or 5 in cities 1 and
            // 2.
            const int first = lastStyle + 1;
            EXPECT_TRUE(piece == first || piece == first + 1)
                << "style " << styles[k] << " " << piece;
        }
    }
}

// Each list runs on past style 0 to 1, so the wrap from the last style is covered too.
INSTANTIATE_TEST_SUITE_P(Cities, CitySequences,
                         ::testing::Values(CityStyles{0, {1, 2, 3, 4, 0, 1}},
                                           CityStyles{1, {1, 2, 3, 0, 1}},
                                           CityStyles{2, {1, 2, 3, 0, 1}},
                                           CityStyles{3, {1, 2, 3, 0, 1}}),
                         [](const auto& info) { return "City" + std::to_string(info.param.city); });

TEST_F(Road, CityThreeShowsTransitionFourAfterSixIntoStyleThree) {
    Lay(3);
    float z = 0;
    for (int i = 0; i < 2000 && track->roadStyle() != 3; ++i) {
        z += 30;
        CameraAt(z);
    }
    EXPECT_EQ(ShownVariant(0), 6);
    // Segment 0 has just jumped ahead of segment 1, which is next to move and then lands beyond
    // it.
    for (int i = 0; i < 100 && SegmentZ(1) < SegmentZ(0);
         ++i) {  // until segment 1 has moved after segment 0
        z += 30;
        CameraAt(z);
    }
    EXPECT_EQ(ShownVariant(1), 4);
}

TEST_F(Road, ARestartLaysTheRingOutAgainInTheCurrentStyle) {
    Lay(0);
    float z = 0;
    for (int i = 0; i < 2000 && track->roadStyle() != 2; ++i) {
        z += 30;
        CameraAt(z);
    }
    // No frame runs between the reset and the checks, so they see the layout ResetGame itself
    // made: plain variant 2 throughout, with no transition piece.
    track->ResetGame();
    for (int i = 0; i < track->transform()->childCount(); ++i) {
        EXPECT_EQ(SegmentZ(i), i * 60.0f);
        EXPECT_EQ(ShownVariant(i), 2);
    }
}

}  // namespace
}  // namespace rd::test
