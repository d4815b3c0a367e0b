// TextOverlap: finds texts that touch what they should not, or are cut, on the laid-out screen.
#pragma once

#include <string>
#include <vector>

namespace rd {
class UiLayout;
}

namespace rd::test {

// Judges the latest layout pass of every canvas, as drawn (screen pixels). The rule:
//
// 1. What counts. A visible graphic is an enabled image or non-empty text that the pass placed,
//    with a colour and a fade that leave more than kSeen of it showing. A text is measured by its
//    ink (the font's glyph extents along its laid-out lines, shadow included), an image by its
//    rect (the filled part of a bar), each inside its mask. A canvas drawn under another is that
//    canvas's backdrop, like the 3-D world: only graphics of the text's own canvas and of
//    canvases drawn over it are weighed against the text.
// 2. A text's ground. A text may sit on its ancestors' graphics (its button, plate, card, panel)
//    and on any image drawn before it whose rect holds the whole text (a frame behind a group).
//    Its ink must lie inside the screen and inside its nearest visible ancestor image: text that
//    runs out of its button or card is cut. A text clipped by a scroll view's mask is a row
//    scrolled half out of view, which is how a list shows there is more.
// 3. No touching. A text's ink, grown by kGap, must not meet any other visible graphic, text or
//    image, drawn under it or over it, unless that graphic is its ground, or an image over it that
//    covers the whole text (a popup's dim over the screen behind). A button or toggle that carries
//    a label is held to the same rule with its own rect, since a player reads it as one box with
//    its label; its own children, and images lying wholly on it, are part of it. The caret,
//    placeholder and text of an input field are one box.
// 3a. Popups. A plain image (a popup's card) drawn over a layer that a cover between them dims
//    as a whole hides that layer cleanly and may cross it; a text or a labelled control may not,
//    as it is read against what shows through.
// 4. Seen through. Where two meet, the lower one counts only if it still shows at some point of
//    the meeting: its alpha times what every plain or panel image drawn between them there lets
//    through exceeds kSeen. A see-through panel leaves the screen under it showing, so its texts
//    and buttons must keep clear of what lies beneath; an opaque card hides it.
//
// Each fault is one line naming both objects by path and the size of the meeting.
std::vector<std::string> TextLayoutFaults(const UiLayout& layout);

inline constexpr float kSeen = 0.05f;
// Canvas units (pixels at 1280 × 720) between a text's ink and anything else: less reads as
// touching.
inline constexpr float kGap = 4.0f;

}  // namespace rd::test
