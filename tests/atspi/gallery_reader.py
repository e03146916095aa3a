#!/usr/bin/python3
"""Reads the gallery as a screen reader does, from outside the program: AT-SPI events and states.

Run by run_gallery_reader.sh inside a private Xvfb, D-Bus session and AT-SPI bus. Drives the
keyboard with xdotool and asserts what a reader receives for the navigation bar, the zoom bar, the
explorer bar and the toolbox.
"""
import subprocess
import sys
import time
import warnings

warnings.simplefilter('ignore', DeprecationWarning)

try:
    import gi
    gi.require_version('Atspi', '2.0')
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as error:
    print(f"skipped: the AT-SPI Python bindings are missing ({error})")
    sys.exit(77)

failures = []
events = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


class Source:
    """An event's source, kept to tell one object from another; printed as '...'."""

    def __init__(self, obj):
        self.obj = obj

    def __repr__(self):
        return '...'

    def same(self, other):
        return other is not None and self.obj is other.obj


def on_event(event):
    try:
        src = event.source
        name = src.get_name() or ''
        role = src.get_role_name() or ''
        index = src.get_index_in_parent()
    except GLib.Error:
        src, name, role, index = None, '?', '?', -2
    data = event.any_data if isinstance(event.any_data, str) else ''
    # The source last: a reader speaks a focus on the object it is on only when that is a new one.
    events.append((event.type, event.detail1, role, name, index, data, Source(src)))


def pump(seconds):
    end = time.time() + seconds
    ctx = GLib.MainContext.default()
    while time.time() < end:
        while ctx.pending():
            ctx.iteration(False)
        time.sleep(0.02)


def key(*keys):
    for k in keys:
        subprocess.run(['xdotool', 'key', '--clearmodifiers', k], check=True)
        pump(0.4)


def find(root, role, name):
    if root is None:
        return None
    try:
        if root.get_role_name() == role and (name is None or root.get_name() == name):
            return root
        for i in range(root.get_child_count()):
            found = find(root.get_child_at_index(i), role, name)
            if found:
                return found
    except GLib.Error:
        pass
    return None


def states(obj):
    s = obj.get_state_set()
    return {n for n, v in (('focused', Atspi.StateType.FOCUSED), ('selected', Atspi.StateType.SELECTED),
                          ('expanded', Atspi.StateType.EXPANDED), ('collapsed', Atspi.StateType.COLLAPSED),
                          ('checked', Atspi.StateType.CHECKED)) if s.contains(v)}


def last_focus():
    """The object a reader ends on: the last focus event's source."""
    for e in reversed(events):
        if e[0] == 'object:state-changed:focused' and e[1] == 1:
            return e
    return None


def last_focus_or_activation():
    """What a reader takes as where the focus went last: a focus, or a window told active."""
    for e in reversed(events):
        if (e[0] == 'object:state-changed:focused' and e[1] == 1) or e[0] == 'window:activate':
            return e
    return None


def spoken_descriptions():
    return [e[5] for e in events if e[0] == 'object:property-change:accessible-description' and e[5]]


def tab_to(name, role, limit=40):
    """Tabs until a reader's last focus is the named object; returns that focus or None."""
    for _ in range(limit):
        events.clear()
        key('Tab')
        f = last_focus()
        if f and f[3] == name and f[2] == role:
            return f
    return None


def headers_in(root):
    """The names of the push buttons among root's children and grandchildren (an explorer
    group's header, a toolbox title), in tree order; the controls on the pages lie deeper."""
    names = []
    try:
        for i in range(root.get_child_count()):
            c = root.get_child_at_index(i)
            if c.get_role_name() == 'push button':
                names.append(c.get_name())
                continue
            for j in range(c.get_child_count()):
                g = c.get_child_at_index(j)
                if g.get_role_name() == 'push button':
                    names.append(g.get_name())
    except GLib.Error:
        pass
    return names


def tab_round(names, start, limit=80):
    """Tabs once round the window from the focused start; returns the names of the given objects
    that took the focus on the way, the start last when the round came back to it."""
    met = []
    for _ in range(limit):
        events.clear()
        key('Tab')
        f = last_focus()
        if f and f[3] in names and f[2] == 'push button':
            met.append(f[3])
            if f[3] == start:
                break
    return met


def arrow_through(root, names, what):
    """Down, End, Up and Home from the first of names move the reader's focus along them."""
    for k, expected in (('Down', names[1]), ('End', names[-1]), ('Up', names[-2]), ('Home', names[0]),
                        ('KP_Down', names[1]), ('KP_Home', names[0])):
        events.clear()
        key(k)
        f = last_focus()
        check(f is not None and f[3] == expected and f[2] == 'push button', f"{k} on the {what} reaches {expected} ({f})")


def focus_by_action(obj):
    """Brings the focus to obj through its SetFocus action, as a reader's command does."""
    action = obj.get_action_iface() if obj else None
    if action is None:
        return False
    for i in range(action.get_n_actions()):
        if action.get_action_name(i) == 'SetFocus':
            events.clear()
            action.do_action(i)
            pump(0.6)
            return True
    return False


def main():
    listener = Atspi.EventListener.new(on_event)
    for kind in ('object:state-changed:focused', 'object:state-changed:selected', 'object:state-changed:checked',
                 'object:state-changed:expanded', 'window:activate', 'object:text-caret-moved',
                 'object:text-selection-changed'):
        listener.register(kind)
    app = None
    for _ in range(150):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            if a and 'gallery' in (a.get_name() or ''):
                app = a
        if app and find(app, 'page tab list', 'Navigation bar'):
            break
        pump(0.2)
    check(app is not None, "the gallery is on the AT-SPI bus")
    if app is None:
        return
    window = app.get_child_at_index(0)
    check(bool(window.get_name()), "the main window has a name")
    bar = find(app, 'page tab list', 'Navigation bar')
    check(bar is not None, "the navigation bar is a named page tab list")
    explorer = find(app, 'panel', 'Explorer bar')
    check(explorer is not None, "the explorer bar is named")
    ids = subprocess.run(['xdotool', 'search', '--name', 'gallery'], capture_output=True, text=True).stdout.split()
    for w in ids:
        subprocess.run(['xdotool', 'windowfocus', '--sync', w], stderr=subprocess.DEVNULL, check=False)
    pump(1)

    # Navigation bar (its pane's table keeps Tab to itself): the focus comes by the tab's SetFocus
    # action, and the reader ends on the tab, after Qt's focus of the bar itself.
    focus_by_action(find(explorer, 'push button', 'Customer Tasks'))
    focus_by_action(find(bar, 'page tab', 'Customers'))
    f = last_focus()
    check(f is not None and f[3] == 'Customers' and f[2] == 'page tab',
          f"the focus brought to the bar ends on the tab, not the bar ({f})")
    # Return and keypad Enter select the marked tab. Orca speaks a selection only after Space, so
    # the tab is told anew: its focus comes from a new object, which the reader speaks.
    for enter, old, new in (('Return', 'Customers', 'Products'), ('KP_Enter', 'Products', 'Orders')):
        events.clear()
        key('Down')
        f = last_focus()
        check(f is not None and f[2] == 'page tab' and f[3] == new, f"Down moves the focus to the next tab ({f})")
        marked = f[6] if f else None
        events.clear()
        key(enter)
        sel = [(e[1], e[3]) for e in events if e[0] == 'object:state-changed:selected']
        check((1, new) in sel and (0, old) in sel,
              f"{enter} selects the tab and the old one is told deselected ({sel})")
        f = last_focus()
        check(f is not None and f[3] == new and f[2] == 'page tab' and not f[6].same(marked),
              f"{enter}: the reader is told the tab again, as a new object, and stays on it ({f})")
        check('selected' in states(find(bar, 'page tab', new)) and 'selected' not in states(find(bar, 'page tab', old)),
              "one tab reads selected")
        events.clear()
        key(enter)
        sel = [e for e in events if e[0] == 'object:state-changed:selected']
        check(not sel and last_focus() is None, f"{enter} on the selected tab tells nothing again ({sel}, {last_focus()})")

    # The shrink button: a check box whose change is told.
    events.clear()
    key('Home', 'Up')
    f = last_focus()
    check(f is not None and f[3] == 'Shrink' and f[2] == 'check box', f"Up reaches the shrink check box ({f})")
    for value in (1, 0):
        events.clear()
        key('space')
        checked = [e for e in events if e[0] == 'object:state-changed:checked' and e[3] == 'Shrink']
        check(bool(checked) and checked[-1][1] == value, f"the shrink change is told, checked {value} ({checked})")

    # The pane menu opened by a key: its first entry is the last place the focus is told to go,
    # after Qt tells the window under the popup active again.
    for opener in ('Return', 'alt+Down'):
        key('End', 'Down')
        events.clear()
        key(opener)
        pump(0.5)
        f = last_focus_or_activation()
        check(f is not None and f[2] == 'menu item' and f[0] != 'window:activate',
              f"{opener} on the pane menu button ends on the menu's first entry, not the window ({f})")
        key('Escape')

    # The explorer headers are one Tab stop, the arrows move among them.
    explorer_headers = headers_in(explorer)
    check(len(explorer_headers) >= 3, f"the explorer bar shows its headers ({explorer_headers})")
    focus_by_action(find(explorer, 'push button', explorer_headers[0]))
    arrow_through(explorer, explorer_headers, 'explorer header')
    key('Down')
    met = []
    for k in ('Tab',) * 3 + ('shift+Tab',) * 3:
        events.clear()
        key(k)
        f = last_focus()
        met.append(f[3] if f and f[2] == 'push button' and f[3] in explorer_headers else '')
    check(met == [''] * 5 + [explorer_headers[1]],
          f"Tab passes no other explorer header, Shift+Tab comes back to the marked one ({met})")

    # Explorer header: Return collapses it, and the reader is told the header with its new state.
    focus_by_action(find(explorer, 'push button', 'Customer Tasks'))
    events.clear()
    key('Down')
    f = last_focus()
    f = f if f and f[3] == 'Find a Customer' else None
    check(f is not None, f"Down reaches the next explorer header ({last_focus()})")
    if f:
        for state in ('collapsed', 'expanded'):
            events.clear()
            key('Return')
            f = last_focus()
            header = find(explorer, 'push button', 'Find a Customer')
            check(f is not None and f[3] == 'Find a Customer' and state in states(header),
                  f"Return on the header: focus told again with it {state} ({f})")

    # The "Customer Tasks" links take one Tab each and read as links; the search field comes
    # after them, named, and told focused before its caret or selection: Orca takes a caret event
    # of the focused field as its place, silently, and then ignores the focus. Both ways in.
    link = 'link'
    for header, stops in (('Customer Tasks', (('Add a customer', link), ('Show the orders', link),
                                              ('Choose a theme...', link), ('Search', 'text'))),
                          ('Find a Customer', (('Search', 'text'),))):
        focus_by_action(find(explorer, 'push button', header))
        for name, role in stops:
            events.clear()
            key('Tab')
            f = last_focus()
            check(f is not None and f[3] == name and f[2] == role, f"one Tab reaches the {role} '{name}' ({f})")
        early = [e[0] for e in events[:events.index(f) if f in events else 0]
                 if e[2] == 'text' and e[0].startswith('object:text-')]
        check(not early, f"from '{header}', the field is told focused before its caret or selection ({early})")
    # Return on a link follows it: "Show the orders" selects the Orders pane.
    focus_by_action(find(bar, 'page tab', 'Customers'))
    key('Return')
    focus_by_action(find(explorer, 'push button', 'Customer Tasks'))
    key('Tab', 'Tab', 'Return')
    check('selected' in states(find(bar, 'page tab', 'Orders')), "Return on the link 'Show the orders' selects Orders")

    # The zoom bar: Tab in, the reader ends on an icon, not the tool bar.
    f = tab_to('Home', 'push button')
    check(f is not None, f"Tab into the zoom bar ends on an icon ({last_focus()})")

    # The toolbox: the reader ends on the title, not its focus holder; opening it is told.
    f = tab_to('Table Tools', 'push button')
    check(f is not None, f"Tab reaches the toolbox title ({last_focus()})")
    events.clear()
    key('Down')
    f = last_focus()
    check(f is not None and f[3] == 'Text' and f[2] == 'push button', f"Down moves to the next title ({f})")
    events.clear()
    key('Return')
    f = last_focus()
    title = find(app, 'push button', 'Text')
    check(f is not None and f[3] == 'Text' and 'expanded' in states(title),
          f"Return opens the page, the title told again expanded ({f})")

    # The toolbox titles are one Tab stop, the arrows move among them.
    toolbox = find(app, 'panel', 'Toolbox')
    check(toolbox is not None, "the toolbox is named")
    titles = headers_in(toolbox) if toolbox else []
    if len(titles) >= 3:
        focus_by_action(find(toolbox, 'push button', titles[0]))
        arrow_through(toolbox, titles, 'toolbox title')
        met = tab_round(titles, titles[0])
        check(met == [titles[0]], f"Tab round the window meets one toolbox title, the marked one ({met})")
    else:
        check(False, f"the toolbox shows its titles ({titles})")

    # Actions answer at once, also one that opens a modal chooser.
    header = find(explorer, 'push button', 'Database')
    chooser = find(app, 'push button', 'Choose a theme')
    for what, obj in (('the explorer header', header), ("'Choose a theme'", chooser)):
        if obj is None:
            check(False, f"{what} is in the tree")
            continue
        before = time.time()
        try:
            obj.get_action_iface().do_action(0)
        except GLib.Error as error:
            print(f"      no answer: {error}")
        took = time.time() - before
        check(took < 1.0, f"Press on {what} answers at once ({took:.2f} s)")
        pump(1)
    key('Escape')


main()
print(f"{len(failures) == 0 and 1 or 0} passed, {len(failures) and 1 or 0} failed")
sys.exit(1 if failures else 0)
