#pragma once
// The main window's controls as a test reaches them: by the object names the window gives
// them, as an accessibility tool or a pupil's screen reader finds them, not through the
// window's members. Each fails the test when the window has no such control.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/editor/program_editor.h"
#include "app/fieldview/field_view.h"
#include "app/window/main_window.h"
#include "app/window/title_label.h"

namespace ui {

template <class W>
W* control(const app::MainWindow& form, const char* name) {
  W* found = form.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << "no control " << name;
  return found;
}

#define ZOLT_CONTROL(Type, name) \
  inline Type* name(const app::MainWindow& form) { return control<Type>(form, #name); }
ZOLT_CONTROL(QLabel, codeLabel)
ZOLT_CONTROL(app::ProgramEditor, programEditor)
ZOLT_CONTROL(app::TitleLabel, titleLabel)
ZOLT_CONTROL(app::FieldView, fieldView)
ZOLT_CONTROL(app::MarkerOverlay, markerOverlay)
ZOLT_CONTROL(QPushButton, turnButton)
ZOLT_CONTROL(QPushButton, stepButton)
ZOLT_CONTROL(QPushButton, jumpButton)
ZOLT_CONTROL(QPushButton, runButton)
ZOLT_CONTROL(QLineEdit, errorLine)
ZOLT_CONTROL(QLabel, taskTextLabel)
ZOLT_CONTROL(QPlainTextEdit, taskText)
ZOLT_CONTROL(QFrame, pictureFrame)
ZOLT_CONTROL(QLabel, taskPicture)
ZOLT_CONTROL(QLabel, noPictureLabel)
#undef ZOLT_CONTROL

}  // namespace ui
