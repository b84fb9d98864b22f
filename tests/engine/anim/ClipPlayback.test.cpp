/*
 * Steps a playback head over small clips and checks which events fire, how often and in what
 * order, along with the head's time, pass count and finished state. Most callbacks append a name
 * to one log, so a missing, repeated or misplaced call shows in a single comparison. Start poses
 * the clip at time zero, but even an event at zero waits for the next Advance.
 */
#include "engine/anim/ClipPlayback.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

struct Recorded {
    std::vector<std::string> calls;
    // The callback keeps a pointer to this log, so the log is declared before the clips that hold
    // it and outlives them.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST(ClipPlayback, OneLongStepFiresEveryEventOnceInOrderAndPosesFirst) {
    Recorded r;
    float posed = -1;
    AnimationClip clip(1.0f, false, [&](float t) { posed = t; });
    clip.OnEnd(r.Note("end"));
    clip.AddEvent(0.5f, r.Note("half"));
    clip.AddEvent(0.0f, r.Note("start"));
    clip.AddEvent(0.5f, r.Note("half again")); // same time: order of adding
    clip.AddEvent(7.0f, r.Note("late"));       // past the end: fires at the end, by its time
    clip.OnEnd([&] { r.calls.push_back("posed " + std::to_string(posed)); });

    ClipPlayback head;
    head.Start(&clip);
    EXPECT_EQ(posed, 0.0f);
    head.Advance(5.0f);
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"start", "half", "half again", "late", "end", "posed 1.000000"}));
    EXPECT_TRUE(head.finished());
    EXPECT_EQ(head.time(), 1.0f);
    head.Advance(5.0f);
    EXPECT_EQ(r.calls.size(), 6u) << "a finished clip fires nothing more";
}

TEST(ClipPlayback, SmallStepsFireEachEventOnceAtItsTime) {
    Recorded r;
    AnimationClip clip(0.3f, false);
    clip.AddEvent(0.1f, r.Note("a"));
    clip.OnEnd(r.Note("end"));
    ClipPlayback head;
    head.Start(&clip);
    head.Advance(0.05f);
    EXPECT_TRUE(r.calls.empty());
    head.Advance(0.05f);
    // This third step takes the time to about 0.15, clear of the event at 0.1, so the check does
    // not hang on float rounding.
    head.Advance(0.05f);
    EXPECT_EQ(r.calls, std::vector<std::string>{"a"});
    head.Advance(0.1f);
    EXPECT_FALSE(head.finished());
    head.Advance(0.1f);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "end"}));
}

TEST(ClipPlayback, ALoopFiresItsEventsOncePerPassAcrossAJump) {
    Recorded r;
    AnimationClip clip(1.0f, true);
    clip.AddEvent(0.0f, r.Note("0"));
    clip.AddEvent(0.5f, r.Note("h"));
    clip.OnEnd(r.Note("e"));
    ClipPlayback head;
    head.Start(&clip);
    // Two whole passes and 0.75 of a third: the end fires twice, the other two events three times.
    head.Advance(2.75f);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"0", "h", "e", "0", "h", "e", "0", "h"}));
    EXPECT_EQ(head.passes(), 2);
    EXPECT_FLOAT_EQ(head.time(), 0.75f);
    EXPECT_FALSE(head.finished());
    r.calls.clear();
    head.Advance(0.25f); // lands exactly on the loop point
    EXPECT_EQ(r.calls, (std::vector<std::string>{"e", "0"}));
    r.calls.clear();
    head.Advance(0.25f);
    EXPECT_TRUE(r.calls.empty()) << "the start event of this pass already fired";
}

TEST(ClipPlayback, AnEventThatStartsAnotherClipEndsTheStep) {
    Recorded r;
    AnimationClip other(1.0f, false);
    other.AddEvent(0.0f, r.Note("other start"));
    AnimationClip clip(1.0f, false);
    ClipPlayback head;
    clip.AddEvent(0.2f, [&] {
        r.calls.push_back("switch");
        // The switch comes at 0.2 of a 1.0 step; the other 0.8 is dropped, not spent on the new
        // clip.
        head.Start(&other);
    });
    clip.AddEvent(0.4f, r.Note("never"));
    head.Start(&clip);
    head.Advance(1.0f);
    EXPECT_EQ(r.calls, std::vector<std::string>{"switch"});
    EXPECT_EQ(head.clip(), &other);
    EXPECT_EQ(head.time(), 0.0f);
    head.Advance(0.1f);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"switch", "other start"}));
}

TEST(ClipPlayback, AStallOverATinyLoopIsCut) {
    int ends = 0;
    AnimationClip clip(0.001f, true);
    clip.OnEnd([&] { ++ends; });
    ClipPlayback head;
    head.Start(&clip);
    // Uncut, this step would be about 10,000 passes.
    head.Advance(10.0f);
    EXPECT_LE(ends, ClipPlayback::kMaxPassesPerStep);
    EXPECT_LT(head.time(), 0.001f);
}

} // namespace
} // namespace eng
