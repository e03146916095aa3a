#!/usr/bin/python3
"""Writes the README's tables from two transcripts of tools/orca-transcript.sh: one table per
control, a row per step (keys, what it does, what Orca spoke before and after). The Tabs that bring
the focus to a control make one row: how many were pressed and what the last one spoke.
  orca-transcript-table.py <before.txt> <after.txt>
With --changed, one table of the steps whose speech differs, the control in the first column.
"""
import sys
from collections import OrderedDict


def read(path):
    controls = OrderedDict()
    for line in open(path, encoding='utf-8'):
        if line.startswith('#') or not line.strip():
            continue
        control, keys, what, said, _focus = (line.rstrip('\n').split('\t') + [''] * 5)[:5]
        rows = controls.setdefault(control, [])
        if keys == 'Tab' and rows and rows[-1][0].startswith('Tab') and rows[-1][1] == what:
            count = int(rows[-1][0].split('×')[1]) + 1 if '×' in rows[-1][0] else 2
            rows[-1] = (f'Tab ×{count}', what, said)
        else:
            rows.append((keys, what, said))
    return controls


def cell(text):
    return text.replace('|', '/').replace('\\', '\\\\')


args = [a for a in sys.argv[1:] if a != '--changed']
changed_only = len(args) < len(sys.argv) - 1
if len(args) != 2:
    sys.exit('usage: orca-transcript-table.py [--changed] <before.txt> <after.txt>')
before, after = read(args[0]), read(args[1])
if changed_only:
    print('| control | keys | step | before | after |')
    print('|---|---|---|---|---|')
for control in after:
    if changed_only:
        old = list(before.get(control, []))
        for keys, what, said in after[control]:
            match = next((i for i, r in enumerate(old) if r[1] == what), None)
            was = old.pop(match) if match is not None else ('', '', '—')
            if was[2] != said or was[0] != keys:
                shown = keys if not was[0] or was[0] == keys else f'{was[0]} / {keys}'
                print(f'| {control} | {cell(shown)} | {cell(what)} | {cell(was[2])} | {cell(said)} |')
        continue
    print(f'### {control}\n')
    print('| keys | step | before | after |')
    print('|---|---|---|---|')
    old = list(before.get(control, []))
    for keys, what, said in after[control]:
        match = next((i for i, r in enumerate(old) if r[1] == what), None)
        was = old.pop(match) if match is not None else ('', '', '—')
        shown = keys if not was[0] or was[0] == keys else f'{was[0]} / {keys}'
        print(f'| {cell(shown)} | {cell(what)} | {cell(was[2])} | {cell(said)} |')
    print()
