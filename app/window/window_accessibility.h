#pragma once
// The main window for a screen reader: every control named and described in Russian, the
// field reached by Tab and telling its state.
namespace app {

class MainWindow;

void describeControls(MainWindow& window);

}  // namespace app
