"""What a screen reader sees of the running program, over AT-SPI (pyatspi),
for accessibility_e2e.sh:

  atspi_probe.py main              checks the main window's controls: every
                                   one has a role other than a filler, and
                                   the roles and names below are there
  atspi_probe.py press NAME        presses the push button NAME of the main
                                   window by its action
  atspi_probe.py focus NAME        gives the push button NAME the focus
  atspi_probe.py dialog NAME       waits for a dialog window NAME

Exits 1 with the reason on stderr when a check fails.
"""
import sys
import time

import pyatspi

# (role, name) pairs the main window must hold.
MAIN = [
    ("push button", "Описание  программы"),
    ("push button", "Завершить работу"),
    ("push button", "Занести"),
    ("push button", "Удалить"),
    ("push button", "Совместимость"),
    ("push button", "На день"),
    ("push button", "На месяц"),
    ("push button", "На год"),
    ("push button", "Сброс"),
    ("combo box", "Имя, строка 1"),
    ("combo box", "Имя, строка 2"),
    ("combo box", "Формат файлов"),
    ("spin button", "Дата рождения, строка 1"),
    ("spin button", "Дата рождения, строка 2"),
    ("spin button", "Расчетная дата"),
    ("text", "Эмоциональный период"),
    ("text", "Интеллектуальный период"),
    ("text", "Физический период"),
    ("image", "Инь-ян"),
    ("label", "Имя"),
    ("label", "Дата рождения"),
    ("label", "Расчитать биоритмы"),
    ("link", "www.quorvel-kt.example"),
]


def fail(message):
    print("atspi_probe: " + message, file=sys.stderr)
    sys.exit(1)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "quorvel":
                return app
        time.sleep(0.2)
    fail("the program is not on the accessibility bus")


def window(role, name):
    for _ in range(100):
        app = program()
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.getRoleName() == role and w.name == name:
                return w
        time.sleep(0.2)
    fail("no %s window named %r" % (role, name))


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def actions(node):
    try:
        a = node.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def button(name):
    for node in descendants(window("frame", "Quorvel-KT")):
        if node.getRoleName() == "push button" and node.name == name:
            return node
    fail("no push button %r" % name)


def check_main():
    nodes = list(descendants(window("frame", "Quorvel-KT")))
    seen = {(n.getRoleName(), n.name) for n in nodes}
    missing = [pair for pair in MAIN if pair not in seen]
    if missing:
        fail("missing %s; seen %s" % (missing, sorted(seen)))
    fillers = [n.name for n in nodes if n.getRoleName() == "filler"]
    if fillers:
        fail("fillers: %s" % fillers)
    for n in nodes:
        if n.getRoleName() == "push button" and "Press" not in actions(n):
            fail("push button %r has no press action, only %s" % (n.name, actions(n)))


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else ""
    if what == "main" and len(sys.argv) == 2:
        check_main()
    elif what == "press" and len(sys.argv) == 3:
        node = button(sys.argv[2])
        a = node.queryAction()
        for i in range(a.nActions):
            if a.getName(i) == "Press":
                a.doAction(i)
                return
        fail("no press action")
    elif what == "focus" and len(sys.argv) == 3:
        if not button(sys.argv[2]).queryComponent().grabFocus():
            fail("the focus did not go to %r" % sys.argv[2])
    elif what == "dialog" and len(sys.argv) == 3:
        window("dialog", sys.argv[2])
    else:
        fail("usage: atspi_probe.py main | press NAME | focus NAME | dialog NAME")


main()
