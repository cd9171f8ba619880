/*
 * Checks the text form of a replay log in both directions. The first test formats a log holding
 * each kind of event the parser is expected to know here, parses the text and compares the fields.
 * The second feeds the parser hand-written text, to fix how it treats a file that was cut off and
 * how it reports a line it can't read.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/replay/ReplayLog.h"

namespace {

// Sets only the frame and the kind; the caller fills in the fields that belong to that kind.
ReplayEvent event(unsigned frame, ReplayEvent::Kind kind) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = kind;
    return e;
}

TEST(ReplayLog, EveryKindOfEventReadsBackAsWritten) {
    ReplayLog log;
    log.version = "0.1";
    log.seed = 4242;
    log.width = 2560;
    log.height = 1080;
    log.host = "desktop";
    log.level = 17;
    ReplayEvent touch = event(3, ReplayEvent::INPUT);
    // One third has no finite decimal form, so the exact comparison below holds only if enough
    // digits are written to restore the same float.
    touch.input = {ve::InputKind::TOUCH_MOVED, ve::Vec2(640.125f, 1.0f / 3.0f), 2};
    ReplayEvent key = event(3, ReplayEvent::INPUT);
    key.input = {ve::InputKind::KEY_RELEASED, {}, 0, ve::KeyCode::KEY_F};
    ReplayEvent focus = event(9, ReplayEvent::FOCUS);
    focus.background = true;
    ReplayEvent size = event(9, ReplayEvent::SIZE);
    size.width = 1080;
    size.height = 1920;
    ReplayEvent reward = event(10, ReplayEvent::HOST);
    reward.answer = {"onAdmobRewarded", 100, ""};
    ReplayEvent price = event(10, ReplayEvent::HOST);
    // Blanks, a comma and a character outside ASCII: the text must come back whole, not cut at its
    // first blank.
    price.answer = {"setCoinPackagePrice", 2, "4,99 € incl. tax"};
    ReplayEvent closed = event(11, ReplayEvent::HOST);
    closed.answer = {"onAdmobRewardedClosed", 0, ""};
    ReplayEvent clock = event(12, ReplayEvent::CLOCK);
    clock.clock = 1798044280;
    ReplayEvent pad = event(13, ReplayEvent::INPUT);
    // No source is given here, yet the event read back must report CONTROLLER.
    pad.input = {ve::InputKind::KEY_PRESSED, {}, 0, ve::KeyCode::DPAD_LEFT};
    ReplayEvent wheel = event(13, ReplayEvent::INPUT);
    wheel.input = {ve::InputKind::SCROLL, ve::Vec2(900.5f, 300), 0};
    wheel.input.scroll = -1.25f;
    ReplayEvent pointer = event(14, ReplayEvent::INPUT);
    pointer.input = {ve::InputKind::POINTER_MOVED, ve::Vec2(12.5f, 700)};
    ReplayEvent left = event(15, ReplayEvent::INPUT);
    left.input = {ve::InputKind::POINTER_LEFT, {}};
    // The checks below use positions 0 to 11 of this list. Frames never go down, and some are
    // shared, so the order within one frame has to survive as well.
    log.events = {touch, key, focus, size, reward, price, closed, clock, pad, wheel, pointer, left};

    std::string text = formatReplayHeader(log);
    for (const ReplayEvent& e : log.events) text += formatReplayEvent(e);
    text += formatReplayEnd(77);
    ReplayLog back;
    std::string error;
    // ASSERT here and on the size below, because the checks that follow index into the parsed
    // events.
    ASSERT_TRUE(parseReplayLog(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back.version, "0.1");
    EXPECT_EQ(back.seed, 4242u);
    EXPECT_EQ(back.width, 2560);
    EXPECT_EQ(back.host, "desktop");
    EXPECT_EQ(back.level, 17);
    // This number comes from the end line, not from the last event, which is at frame 15.
    EXPECT_EQ(back.frames, 77u);
    ASSERT_EQ(back.events.size(), log.events.size());
    EXPECT_EQ(back.events[0].input.location.x, 640.125f);
    EXPECT_EQ(back.events[0].input.location.y, 1.0f / 3.0f) << "a touch lands on the very same point";
    EXPECT_EQ(back.events[0].input.id, 2);
    EXPECT_EQ(back.events[1].input.key, ve::KeyCode::KEY_F);
    EXPECT_EQ(back.events[8].input.key, ve::KeyCode::DPAD_LEFT);
    EXPECT_EQ(back.events[8].input.getSource(), ve::InputSource::CONTROLLER) << "a controller's button stays one";
    EXPECT_EQ(back.events[9].input.kind, ve::InputKind::SCROLL);
    EXPECT_EQ(back.events[9].input.location.x, 900.5f);
    EXPECT_EQ(back.events[9].input.scroll, -1.25f);
    EXPECT_EQ(back.events[10].input.kind, ve::InputKind::POINTER_MOVED);
    EXPECT_EQ(back.events[10].input.location, ve::Vec2(12.5f, 700));
    EXPECT_EQ(back.events[11].input.kind, ve::InputKind::POINTER_LEFT);
    EXPECT_TRUE(back.events[2].background);
    EXPECT_EQ(back.events[3].height, 1920);
    EXPECT_EQ(back.events[4].answer, reward.answer);
    EXPECT_EQ(back.events[5].answer, price.answer);
    EXPECT_EQ(back.events[6].answer, closed.answer);
    EXPECT_EQ(back.events[7].clock, 1798044280);
}

TEST(ReplayLog, ACutFileEndsAtItsLastWholeLineAndABadLineIsNamed) {
    const std::string header = "velmora-replay 1\nversion 0.1\nseed 1\nsize 640x360\nhost recording\n";
    ReplayLog log;
    std::string error;
    // The second event breaks off in the middle of a word and has no line break. It is dropped
    // without an error, and the event before it is kept.
    ASSERT_TRUE(parseReplayLog(header + "frame 5 input key-pressed SPACE\nframe 9 input key-rel", log, error)) << error;
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_FALSE(log.frames.has_value()) << "no end line: the length is not known";

    // In turn: an unknown key name, a frame that is no number, an amount that is no number, a
    // width of zero, a size without a height, and another format number in the first line.
    for (const auto& [text, line] : std::initializer_list<std::pair<std::string, std::string>>{
             {header + "frame 5 input key-pressed NO_SUCH_KEY\n", "line 6:"},
             {header + "frame x clock 3\n", "line 6:"},
             {header + "frame 5 host onAdmobRewarded lots\n", "line 6:"},
             {header + "frame 5 size 0x360\n", "line 6:"},
             {"velmora-replay 1\nseed 1\nsize 640\n", "line 3:"},
             {"velmora-replay 2\n", "line 1:"},
         }) {
        EXPECT_FALSE(parseReplayLog(text, log, error)) << text;
        EXPECT_EQ(error.rfind(line, 0), 0u) << error;
    }
}

}  // namespace
