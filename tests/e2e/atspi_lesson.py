#!/usr/bin/python3
"""A short lesson with Zolt driven by keys alone, heard through AT-SPI as a screen reader hears it.

Started by accessibility_test.sh on a private X server and private session and accessibility
buses. It asserts what Orca would be handed: the notifications after a step, a run's end, an
error and the check's verdict, the focus moving through the menus after F10 and through the
window by Tab, and a name on every control that can take the focus. It never sleeps for a fixed
time: it waits for the events it needs, up to a deadline, and fails saying what it waited for.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "20"))
events = []  # (type, role, name) in the order AT-SPI delivered them


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    print("the last events:", file=sys.stderr)
    for event in events[-25:]:
        print("  %s %s %r" % event, file=sys.stderr)
    sys.exit(1)


def listen(event):
    try:
        role = event.source.getRoleName()
        name = event.source.name
    except Exception:  # the object went before it could be asked
        return
    if event.type.startswith("object:state-changed:") and event.detail1 != 1:
        return
    events.append((event.type, role, name))


def pump_until(what, found):
    """Delivers events until found() gives something, which it returns; fails after TIMEOUT."""
    context = GLib.MainContext.default()
    end = time.monotonic() + TIMEOUT
    while True:
        while context.pending():
            context.iteration(False)
        result = found()
        if result:
            return result
        if time.monotonic() >= end:
            fail("waited %g s for %s" % (TIMEOUT, what))
        context.iteration(False)
        time.sleep(0.02)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def mark():
    return len(events)


def notice_since(start, prefix):
    """The first notification shown since start whose text begins with prefix."""
    def found():
        for kind, role, name in events[start:]:
            if kind == "object:state-changed:showing" and role == "notification" \
                    and name.startswith(prefix):
                return name
        return None
    return pump_until("a notification beginning %r" % prefix, found)


def focus_since(start):
    def found():
        for kind, role, name in events[start:]:
            if kind == "object:state-changed:focused":
                return (role, name)
        return None
    return pump_until("the focus to move", found)


def press_for_focus(key):
    start = mark()
    keys(key)
    return focus_since(start)


def zolt():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "zolt":
            return app
    return None


def unnamed_focusable(node, path, out, depth=0):
    if node is None or depth > 40:
        return
    states = node.getState()
    here = "%s/%s %r" % (path, node.getRoleName(), node.name)
    if states.contains(pyatspi.STATE_FOCUSABLE) and not node.name.strip():
        out.append(here)
    for child in node:
        unnamed_focusable(child, here, out, depth + 1)


def main_window(app):
    for child in app:
        if child is not None and child.getRoleName() == "frame" and \
                child.name.startswith("Zolt"):
            return child
    return None


def check_names(frame):
    """Every control that takes the focus says what it is."""
    unnamed = []
    unnamed_focusable(frame, "", unnamed)
    if unnamed:
        fail("focusable without a name:\n  " + "\n  ".join(unnamed))


def error_lesson(app):
    """An error is told with its text, whatever has the focus."""
    check_names(pump_until("the main window", lambda: main_window(app)))
    start = mark()
    keys("F9")
    print("error:", notice_since(start, "[Ошибка "))
    completion_closes_back_to_the_editor()


def completion_closes_back_to_the_editor():
    """The completion list is a window of its own: once it closes and the main window is
    active again, the focus is said to be on the editor, where the reader goes on."""
    for _ in range(6):
        if press_for_focus("Tab") == ("text", "Программный код"):
            break
    else:
        fail("Tab never reached the program's editor")
    start = mark()
    keys("ctrl+Home", "Down", "Down", "ctrl+space")
    pump_until("the completion list", lambda: any(
        kind == "object:state-changed:focused" and role == "list item"
        for kind, role, _ in events[start:]))
    start = mark()
    keys("Escape")

    def back_on_the_editor():
        seen = events[start:]
        activated = [i for i, (kind, role, _) in enumerate(seen)
                     if kind == "window:activate" and role == "frame"]
        if not activated:
            return None
        return any(kind == "object:state-changed:focused" and name == "Программный код"
                   for kind, _, name in seen[activated[-1] + 1:])
    pump_until("the editor's focus after the main window came back", back_on_the_editor)
    print("completion closed: the focus is on the editor again")


def manual_lesson(app):
    frame = pump_until("the main window", lambda: main_window(app))
    if frame.name != "Zolt — Новый проект":
        fail("the main window is named %r, not by its project" % frame.name)
    check_names(frame)

    # Tab walks the window: the buttons (in manual mode no run button), the field, the error
    # line, the editor, the task.
    seen = []
    for _ in range(14):
        seen.append(press_for_focus("Tab"))
        if len(seen) > 1 and seen[-1] == seen[0]:
            break
    names = [name for _, name in seen]
    print("Tab order:", names)
    for role, name in seen:
        if not name.strip():
            fail("Tab reached a %s without a name" % role)
    expected = ["шаг", "поворот", "прыжок", "Поле исполнителя", "Строка ошибки",
                "Программный код", "Текст задачи"]
    ring = names[:-1] * 2
    if not any(ring[i:i + len(expected)] == expected for i in range(len(ring))):
        fail("Tab order %r does not hold %r in that order" % (names, expected))
    while seen[-1] != ("push button", "шаг"):
        seen.append(press_for_focus("Tab"))

    # A step: the move is told while the focus stays on the button.
    start = mark()
    keys("space")
    print("step:", notice_since(start, "шаг: линия вправо; теперь 1 клетку вправо, 0 вверх"))
    if any(kind == "object:state-changed:focused" for kind, _, _ in events[start:]):
        fail("the step moved the focus")

    # A run's end, with the segments drawn.
    start = mark()
    keys("F9")
    print("run:", notice_since(start, "Программа выполнена: нарисовано 1 отрезок"))

    # F8 starts a step-by-step run, told the line it waits before; Esc stops it.
    start = mark()
    keys("F8")
    print("F8:", notice_since(start, "следующая строка "))
    start = mark()
    keys("Escape")
    print("stop:", notice_since(start, "Выполнение остановлено"))

    # F10 is the menus' keyboard mode: Right goes from menu to menu, Down opens one.
    start = mark()
    walk = [press_for_focus("F10")]
    for key in ("Right", "Right"):
        walk.append(press_for_focus(key))
    if any(role == "popup menu" for _, role, _ in events[start:]):
        fail("F10 opened a menu instead of lighting the menu bar")
    for key in ("Down", "Right"):
        walk.append(press_for_focus(key))
    print("F10 walk:", walk)
    wanted = [("menu item", "Фаил"), ("menu item", "Правка"), ("menu item", "Задачи"),
              ("menu item", "Задачи для ручного режима"), ("menu item", "Задача №1")]
    # A task's item goes on with the task's first words after its number.
    if walk[-1][1].startswith("Задача №1 "):
        walk[-1] = (walk[-1][0], "Задача №1")
    if walk != wanted:
        fail("F10 and the arrows gave %r, not %r" % (walk, wanted))
    keys("Return")

    # F7: the verdict, with where the missing segments lie.
    start = mark()
    keys("F7")
    verdict = notice_since(start, "Задача не решена.")
    print("verdict:", verdict)
    if "Не хватает: линия от " not in verdict:
        fail("the verdict does not say where the missing segments are: %r" % verdict)


def main():
    for kind in ("object:state-changed:showing", "object:state-changed:focused",
                 "window:activate"):
        pyatspi.Registry.registerEventListener(listen, kind)
    app = pump_until("Zolt on the accessibility bus", zolt)
    {"manual": manual_lesson, "error": error_lesson}[sys.argv[1]](app)
    print("PASS")


main()
