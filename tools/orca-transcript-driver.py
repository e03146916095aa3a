#!/usr/bin/python3
"""Drives the gallery from the keyboard while Orca listens, and writes what Orca speaks per step.

Run by tools/orca-transcript.sh inside its private X display and buses:
  orca-transcript-driver.py <orca debug log> <transcript>
"""
import re
import subprocess
import sys
import time

LOG, OUT = sys.argv[1], sys.argv[2]
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\{")
read_upto = 0
transcript = []


def spoken_since():
    """The utterances Orca logged since the last call."""
    global read_upto
    try:
        with open(LOG, 'rb') as f:
            f.seek(read_upto)
            data = f.read()
    except OSError:
        return []
    end = data.rfind(b'\n') + 1
    read_upto += end
    return [m.group(1) for m in SPOKEN.finditer(data[:end].decode('utf-8', 'replace'))]


try:
    import warnings
    warnings.simplefilter('ignore', DeprecationWarning)
    import gi
    gi.require_version('Atspi', '2.0')
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    Atspi = None
focused = []


def on_focus(event):
    if event.detail1 != 1:
        return
    try:
        focused.append(f"{event.source.get_role_name()} '{event.source.get_name()}'")
    except GLib.Error:
        focused.append('?')


def pump():
    if Atspi is not None:
        ctx = GLib.MainContext.default()
        while ctx.pending():
            ctx.iteration(False)


def settle(quiet=1.2, limit=6.0):
    """Waits until Orca has logged nothing for `quiet` seconds; returns what it spoke meanwhile."""
    said, last, start = [], time.time(), time.time()
    while time.time() - start < limit:
        pump()
        new = spoken_since()
        if new:
            said += new
            last = time.time()
        elif time.time() - last >= quiet:
            break
        time.sleep(0.05)
    pump()
    return said


def press(keys):
    for k in keys.split():
        subprocess.run(['xdotool', 'key', '--clearmodifiers', k], check=True)
        time.sleep(0.15)


def step(control, keys, what):
    """Presses the keys and records what Orca spoke and where the AT-SPI focus went."""
    focused.clear()
    press(keys)
    said = settle()
    transcript.append((control, keys, what, said, focused[-1] if focused else ''))
    print(f"{control:12} {keys:10} {' | '.join(said) or '(silent)'}   [{transcript[-1][4]}]", flush=True)
    return said


def tab_to(control, names, what, limit=20):
    """Tabs until Orca speaks one of the names; every Tab is a step of the transcript."""
    for _ in range(limit):
        said = step(control, 'Tab', what)
        if any(name in s for s in said for name in names):
            return True
    return False


def steps():
    nav, exp, box, zoom = 'navigation bar', 'explorer bar', 'toolbox', 'zoom bar'
    step(nav, 'Down', 'next page tab')
    step(nav, 'Down', 'next page tab')
    step(nav, 'Up', 'previous page tab')
    step(nav, 'Return', 'select the marked pane')
    step(nav, 'Return', 'select it again')
    step(nav, 'Down', 'next page tab')
    step(nav, 'space', 'select the marked pane by Space')
    step(nav, 'Home', 'first page tab')
    step(nav, 'Up', 'the shrink button')
    step(nav, 'space', 'shrink the bar')
    step(nav, 'space', 'widen it again')
    step(nav, 'End', 'last page tab')
    step(nav, 'Down', 'the pane menu button')
    step(nav, 'Return', 'open the pane menu')
    step(nav, 'Down', 'next menu entry')
    step(nav, 'Escape', 'close the menu')
    step(nav, 'alt+Down', 'open the pane menu by Alt+Down')
    step(nav, 'Escape', 'close the menu')
    step(nav, 'Up', 'back to the last page tab')
    step(nav, 'Return', 'select the last pane (no controls on it)')
    tab_to(exp, ['Customer Tasks'], 'Tab into the explorer bar')
    step(exp, 'Down', 'next header')
    step(exp, 'Down', 'next header')
    step(exp, 'Up', 'previous header')
    step(exp, 'End', 'last header')
    step(exp, 'Home', 'first header')
    step(exp, 'Down', 'next header')
    step(exp, 'Return', 'collapse the group')
    step(exp, 'Return', 'expand it again')
    step(exp, 'space', 'collapse by Space')
    step(exp, 'space', 'expand by Space')
    step(exp, 'Home', 'first header')
    step(exp, 'Tab', 'the first link')
    step(exp, 'Tab', 'the next link')
    step(exp, 'Return', 'follow the link (the Orders pane)')
    step(exp, 'Tab', 'the next link')
    step(exp, 'Tab', "the search field of the next group")
    tab_to(box, ['Table Tools', 'Refresh'], 'Tab into the toolbox')
    step(box, 'Down', 'next title')
    step(box, 'Down', 'next title')
    step(box, 'Up', 'previous title')
    step(box, 'Return', 'open its page')
    step(box, 'Home', 'first title')
    step(box, 'Return', 'open its page')
    tab_to(zoom, ['Zoom bar'], 'Tab into the zoom bar')
    step(zoom, 'Right', 'next icon')
    step(zoom, 'Right', 'next icon')
    step(zoom, 'Left', 'previous icon')
    step(zoom, 'End', 'last icon')
    step(zoom, 'Home', 'first icon')
    step(zoom, 'Right Right Right Right', 'to the Documents stack icon')
    step(zoom, 'Return', 'open the stack')
    step(zoom, 'Up', 'entry above')
    step(zoom, 'Up', 'entry above')
    step(zoom, 'Down', 'entry below')
    step(zoom, 'Escape', 'close the stack')
    step(zoom, 'Return', 'open the stack again')
    step(zoom, 'Up', 'entry above')
    step(zoom, 'Return', 'pick the entry')
    step(zoom, 'Left', 'the Customers icon')
    step(zoom, 'Left Left', 'the Mail icon')
    step(zoom, 'Return', 'press the Mail icon')


def main():
    if Atspi is not None:
        listener = Atspi.EventListener.new(on_focus)
        listener.register('object:state-changed:focused')
    for _ in range(150):
        if spoken_since():
            break
        time.sleep(0.2)
    settle()
    ids = []
    for _ in range(50):
        ids = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', 'Corvane Controls gallery'],
                             capture_output=True, text=True).stdout.split()
        if ids:
            break
        time.sleep(0.2)
    if not ids:
        print("the gallery's window is not there")
        return 1
    focused.clear()
    subprocess.run(['xdotool', 'windowfocus', ids[0]], check=False)
    transcript.append(('window', '-', 'the gallery window takes the focus', settle(limit=10),
                       focused[-1] if focused else ''))
    steps()
    with open(OUT, 'w') as f:
        f.write("# What Orca spoke per step: control, keys, what the step does, Orca's utterances\n")
        f.write("# ('|' between utterances), then the AT-SPI focus the step ended on.\n")
        for control, keys, what, said, focus in transcript:
            f.write(f"{control}\t{keys}\t{what}\t{' | '.join(said) or '(silent)'}\t{focus or '-'}\n")
    return 0


sys.exit(main())
