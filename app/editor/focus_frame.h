#pragma once
// A frame in one colour along a control's edge while it has the keyboard focus, for controls
// whose style shows none: a read-only editor has no blinking cursor to tell the pupil where
// the keyboard is.
class QWidget;

namespace app {

// The frame's colour, the one the field's own focus frame uses.
inline constexpr int kFocusFrameRgb[3] = {0, 90, 200};

// From now on the control paints the frame over its edge whenever it has the focus.
void showFocusFrame(QWidget& control);

}  // namespace app
