#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Meets the running program as a screen reader does, over the desktop's
accessibility bus: finds the application, walks the accessible tree of its
main window and lists every control shown, with role and name. Fails when a
control has no name, or when the window or its controls cannot be found."""
import sys
import time

import pyatspi

APPLICATION = "kryu71"
WINDOW_TITLE = 'Морской интернет-клуб "Тарвик"'
# Roles that only hold other controls; they need no name of their own.
CONTAINERS = {"filler", "panel", "scroll pane", "viewport", "unknown", "frame", "window"}
# Every designed control the window shows at start must be there.
EXPECTED = ["Однобуквенный сигнал", "Общий раздел", "Медицинский раздел", "Разбор сигнала",
            "Запуск показа флагов", "О программе", "Сход с борта"]


def find_window(timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name != APPLICATION:
                continue
            for window in app:
                if window is not None and window.name == WINDOW_TITLE:
                    return window
        time.sleep(0.5)
    return None


def walk(node, depth, rows):
    for child in node:
        if child is None:
            continue
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        rows.append((depth, child.getRoleName(), child.name, child.description))
        walk(child, depth + 1, rows)


def main():
    window = find_window(float(sys.argv[1]) if len(sys.argv) > 1 else 20)
    if window is None:
        print(f"no window {WINDOW_TITLE!r} of {APPLICATION!r} on the accessibility bus")
        return 1
    rows = []
    walk(window, 0, rows)
    unnamed = 0
    for depth, role, name, description in rows:
        mark = ""
        if not name and role not in CONTAINERS:
            mark = "   <-- NO NAME"
            unnamed += 1
        extra = f" — {description}" if description and description != name else ""
        print(f"{'  ' * depth}{role}: {name!r}{extra}{mark}")
    names = {name for _, _, name, _ in rows}
    missing = [n for n in EXPECTED if n not in names]
    controls = sum(1 for _, role, _, _ in rows if role not in CONTAINERS)
    print(f"{controls} controls shown, {unnamed} without a name")
    if missing:
        print("missing:", ", ".join(missing))
    return 1 if unnamed or missing or controls == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
