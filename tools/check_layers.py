#!/usr/bin/env python3
"""check_layers.py ROOT

Fails (status 1, one line per include) when a source file below ROOT includes
a header of a layer above its own. The layers are design.md's table; a file
of a folder that is in no layer fails too, so that a new folder cannot slip
past the rule unseen."""
import os
import re
import sys

# From the top down; a file may include its own layer and every layer below.
LAYERS = [
    ('app', ['app/']),
    ('inspector', ['inspector/']),
    ('platform/afx', ['platform/afx/']),
    ('platform/comdlg', ['platform/comdlg/', 'platform/winapi.h']),  # winapi.h: the umbrella of gdi, user and comdlg
    ('platform/access', ['platform/access/']),
    ('platform/user', ['platform/user/']),
    ('platform/gdi', ['platform/gdi/']),
    ('platform/display', ['platform/display/']),
    ('platform/module', ['platform/module/']),
    ('tools/rc', ['tools/rc/']),
    ('platform/resource_format', ['platform/resource_format/']),
    ('platform/text', ['platform/text/']),
    ('platform/wintypes.h', ['platform/wintypes.h']),
]
LEAVES = ['res/']  # resource ids: anyone may include them
FREE = ['tests/', 'bench/', 'fuzz/']  # may include anything


SOURCES = ('.c', '.cc', '.cpp', '.h', '.hpp', '.inc', '.rc')
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def owner(path):
    """('layer', rank), 'leaf', 'free' or None for a path relative to the root."""
    for rank, (name, prefixes) in enumerate(LAYERS):
        if any(path == p or path.startswith(p) for p in prefixes):
            return (name, rank)
    if any(path.startswith(p) for p in LEAVES):
        return 'leaf'
    if any(path.startswith(p) for p in FREE):
        return 'free'
    return None


def scanned_folders():
    """The top folders that hold layers, leaves or free code."""
    prefixes = [p for _, ps in LAYERS for p in ps] + LEAVES + FREE
    return sorted({p.split('/')[0] for p in prefixes})


def source_files(root):
    for top in scanned_folders():
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def included(root, path, header):
    """The header as a path from the root: one of ours beside the file or from
    the root; None for a system or generated header."""
    beside = os.path.normpath(os.path.join(os.path.dirname(path), header)).replace(os.sep, '/')
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    if os.path.isfile(os.path.join(root, header)):
        return os.path.normpath(header).replace(os.sep, '/')
    return None


def upward_includes(root):
    """Every fault below root, as 'file:line: ...' lines."""
    faults = []
    for path in source_files(root):
        mine = owner(path)
        if mine is None:
            faults.append(f'{path}: in no layer: add its folder to the table in tools/check_layers.py')
            continue
        if mine in ('leaf', 'free'):
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                header = m and included(root, path, m.group(1))
                theirs = header and owner(header)
                if not isinstance(theirs, tuple) or theirs[1] >= mine[1]:
                    continue
                faults.append(f'{path}:{number}: includes {header}: layer {mine[0]} may not include '
                              f'layer {theirs[0]}, which is above it')
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = upward_includes(argv[1])
    for fault in faults:
        print(fault, file=sys.stderr)
    if not faults:
        print('every include keeps to the layers')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
