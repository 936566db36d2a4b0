#pragma once
// A frame in one colour, two pixels wide, along a control's edge while it has the keyboard
// focus. The styles' own signs of focus are a one-pixel border in a pale colour, which weak
// eyes and projectors lose, and a read-only editor has no blinking cursor at all.
class QWidget;

namespace app {

// The frame's colour, the one the field's own focus frame uses.
inline constexpr int kFocusFrameRgb[3] = {0, 90, 200};

// From now on the control paints the frame over its edge whenever it has the focus.
void showFocusFrame(QWidget& control);
// For a control that draws a frame of its own where the common one would cover its picture.
void drawsOwnFocusFrame(QWidget& control);
// Every control of the program shows the frame from the first time it takes the focus; once,
// before the first window is made.
void showFocusFramesEverywhere();

}  // namespace app
