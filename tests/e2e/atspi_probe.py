"""What a screen reader sees of the running program, over AT-SPI (pyatspi),
for accessibility_e2e.sh:

  atspi_probe.py main              checks the main window's controls: every
                                   one has a role other than a filler, the
                                   roles and names below are there, and the
                                   title is heard once
  atspi_probe.py press NAME        presses the push button NAME of the main
                                   window by its action, once it is enabled
  atspi_probe.py focus NAME        gives the push button NAME the focus
  atspi_probe.py heard ROLE NAME [ROLE=PATTERN...]
                                   waits for the window of that role
                                   ("frame", "dialog") and name and checks
                                   what a screen reader hears of it: a
                                   dialog is modal; every label shown has a
                                   name; no name holds two blanks in a row
                                   and none of a label begins with a dash
                                   line;
                                   and for each ROLE=PATTERN an accessible
                                   of that role whose whole name matches the
                                   regular expression PATTERN is there
  atspi_probe.py date NAME VALUE   the date field (spin button) NAME of the
                                   main window has the value VALUE
                                   (yyyymmdd) within 16010101..99991231
  atspi_probe.py dump              prints every window of the program and
                                   every accessible in it, one a line: role,
                                   name, value and states

Exits 1 with the reason on stderr when a check fails.
"""
import re
import sys
import time

import pyatspi

# (role, name) pairs the main window must hold.
MAIN = [
    ("push button", "Описание программы"),
    ("push button", "Завершить работу"),
    ("push button", "Занести имя в список"),
    ("push button", "Занести периоды"),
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
    titles = [n for n in nodes if n.getRoleName() == "label" and n.name == "Quorvel-KT"]
    if len(titles) != 1:
        fail("the title is heard %d times, not once (its shadow only decorates)" % len(titles))
    fillers = [n.name for n in nodes if n.getRoleName() == "filler"]
    if fillers:
        fail("fillers: %s" % fillers)
    for n in nodes:
        if n.getRoleName() == "push button" and "Press" not in actions(n):
            fail("push button %r has no press action, only %s" % (n.name, actions(n)))


def number_of(node):
    """The number of a value interface with its range, or None."""
    try:
        v = node.queryValue()
    except NotImplementedError:
        return None
    return "%.10g of %.10g..%.10g" % (v.currentValue, v.minimumValue, v.maximumValue)


def text_of(node):
    """The text of a text interface, or None."""
    try:
        t = node.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, t.characterCount)


def describe(node):
    states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
    line = "%s %r" % (node.getRoleName(), node.name)
    if number_of(node) is not None:
        line += " value=" + number_of(node)
    if text_of(node) is not None:
        line += " text=%r" % text_of(node)
    return line + " [" + " ".join(states) + "]"


def dump():
    app = program()
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is None:
            continue
        print(describe(w))

        def walk(node, depth):
            for k in range(node.childCount):
                child = node.getChildAtIndex(k)
                if child is not None:
                    print("  " * depth + describe(child))
                    walk(child, depth + 1)

        walk(w, 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def check_heard(role, name, wanted):
    w = window(role, name)
    nodes = list(descendants(w))
    if role == "dialog" and not w.getState().contains(pyatspi.STATE_MODAL):
        fail("the dialog %r is not modal" % name)
    nameless = [n for n in nodes if n.getRoleName() == "label" and showing(n) and not n.name]
    if nameless:
        fail("%d labels without a name in %r" % (len(nameless), name))
    for n in [w] + nodes:
        if "  " in n.name:
            fail("the %s %r holds two blanks in a row" % (n.getRoleName(), n.name))
        if n.getRoleName() == "label" and re.match("[–—]|--", n.name):
            fail("the label %r begins with a dash line" % n.name)
    seen = [(n.getRoleName(), n.name) for n in nodes]
    for pair in wanted:
        want_role, _, pattern = pair.partition("=")
        if not any(r == want_role and re.fullmatch(pattern, n) for r, n in seen):
            fail("no %s named like %r in %r; its %ss: %s"
                 % (want_role, pattern, name, want_role,
                    [n for r, n in seen if r == want_role]))


def check_date(name, value):
    for node in descendants(window("frame", "Quorvel-KT")):
        if node.getRoleName() == "spin button" and node.name == name:
            v = node.queryValue()
            got = (v.currentValue, v.minimumValue, v.maximumValue)
            if got != (float(value), 16010101.0, 99991231.0):
                fail("the date field %r has the value %.10g of %.10g..%.10g, not %s"
                     % ((name,) + got + (value,)))
            return
    fail("no date field %r" % name)


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else ""
    if what == "main" and len(sys.argv) == 2:
        check_main()
    elif what == "press" and len(sys.argv) == 3:
        node = button(sys.argv[2])
        # The main window takes input again once a modal window is gone.
        for _ in range(100):
            if node.getState().contains(pyatspi.STATE_ENABLED):
                break
            time.sleep(0.2)
        else:
            fail("the push button %r stays disabled" % sys.argv[2])
        a = node.queryAction()
        for i in range(a.nActions):
            if a.getName(i) == "Press":
                a.doAction(i)
                return
        fail("no press action")
    elif what == "focus" and len(sys.argv) == 3:
        if not button(sys.argv[2]).queryComponent().grabFocus():
            fail("the focus did not go to %r" % sys.argv[2])
    elif what == "heard" and len(sys.argv) >= 4:
        check_heard(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif what == "date" and len(sys.argv) == 4:
        check_date(sys.argv[2], sys.argv[3])
    elif what == "dump" and len(sys.argv) == 2:
        dump()
    else:
        fail("usage: atspi_probe.py main | press NAME | focus NAME"
             " | heard ROLE NAME [ROLE=PATTERN...] | date NAME VALUE | dump")


main()
