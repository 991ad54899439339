#!/usr/bin/env python3
"""check_layers_test.py tools/check_layers.py

The layering check on tiny trees of its own: what it lets through, what it
reports (file, line and both layers).
Then the real program on one such tree: the status and the stream."""
import atexit
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile

spec = importlib.util.spec_from_file_location('check_layers', sys.argv[1])
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)

failures = []


def tree(files):
    root = tempfile.mkdtemp()
    atexit.register(shutil.rmtree, root)
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), 'w') as f:
            f.write(text)
    return root


# The headers every case may include.
HEADERS = {
    'platform/user/window.h': '',
    'platform/gdi/dc.h': '',
    'platform/wintypes.h': '',
    'platform/winapi.h': '',
    'platform/comdlg/color_dialog.h': '',
    'res/resource.h': '',
}

# (what, files, faults)
CASES = [
    ('downward', {'platform/user/window.cpp': '#include "platform/gdi/dc.h"\n#include "platform/wintypes.h"\n'}, []),
    ('same layer, by its path and beside it', {'platform/user/focus.cpp': '#include "platform/user/window.h"\n#include "window.h"\n'}, []),
    ('a subfolder is its folder\'s layer', {'platform/user/controls/edit.cpp': '#include "platform/user/window.h"\n'}, []),
    ('system and generated headers are not ours', {'platform/gdi/dc.cpp': '#include <vector>\n#include "generated.h"\n'}, []),
    ('the resource ids are a leaf', {'platform/gdi/icon.cpp': '#include "res/resource.h"\n'}, []),
    ('tests include anything', {'tests/gdi/dc_test.cpp': '#include "platform/comdlg/color_dialog.h"\n'}, []),
    ('upward, on its line', {'platform/gdi/dc.cpp': '// drawing\n#include "platform/gdi/dc.h"\n  #  include "platform/user/window.h"\n'},
     ['platform/gdi/dc.cpp:3: includes platform/user/window.h: layer platform/gdi may not include '
      'layer platform/user, which is above it']),
    ('upward with angle brackets and through ..', {'platform/display/x11/a.cpp': '#include <platform/gdi/dc.h>\n#include "../../user/window.h"\n'},
     ['platform/display/x11/a.cpp:1: includes platform/gdi/dc.h: layer platform/display may not include '
      'layer platform/gdi, which is above it',
      'platform/display/x11/a.cpp:2: includes platform/user/window.h: layer platform/display may not include '
      'layer platform/user, which is above it']),
    ('the umbrella header is the common dialogs\' layer', {'platform/user/menu.cpp': '#include "platform/winapi.h"\n'},
     ['platform/user/menu.cpp:1: includes platform/winapi.h: layer platform/user may not include '
      'layer platform/comdlg, which is above it']),
    ('the resource compiler stays below the window system', {'tools/rc/lexer.cpp': '#include "platform/user/window.h"\n'},
     ['tools/rc/lexer.cpp:1: includes platform/user/window.h: layer tools/rc may not include '
      'layer platform/user, which is above it']),
    ('a folder in no layer', {'platform/wayland/display.cpp': '#include "platform/wintypes.h"\n'},
     ['platform/wayland/display.cpp: in no layer: add its folder to the table in tools/check_layers.py']),
]

for what, files, want in CASES:
    got = check_layers.upward_includes(tree({**HEADERS, **files}))
    if got != want:
        failures.append(what)
        print(f'FAIL {what}:\n  got  {got}\n  want {want}')
    else:
        print(f'ok   {what}')

# The program: a fault goes to stderr with status 1; a clean tree says so on
# stdout with status 0.
fault = ('platform/gdi/dc.cpp:1: includes platform/user/window.h: layer platform/gdi may not include '
         'layer platform/user, which is above it\n')
for what, files, status, out, err in [
        ('clean tree', {}, 0, 'every include keeps to the layers\n', ''),
        ('upward include', {'platform/gdi/dc.cpp': '#include "platform/user/window.h"\n'}, 1, '', fault)]:
    run = subprocess.run([sys.executable, sys.argv[1], tree({**HEADERS, **files})],
                         capture_output=True, text=True)
    ok = (run.returncode, run.stdout, run.stderr) == (status, out, err)
    print(('ok   ' if ok else 'FAIL ') + f'program on a {what}: status {run.returncode}, {run.stdout!r}, {run.stderr!r}')
    if not ok:
        failures.append(what)

sys.exit(1 if failures else 0)
