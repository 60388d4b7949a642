#!/usr/bin/env python3
"""Writes the program's three icon looks as SVG files into data/icons/gc, data/icons/oc and data/icons/mc.

All looks hold the same 31 icons under the same names: "gc" in filled colours, "oc" as outlines, "mc" filled
in greys. Run it again after changing a picture here. The program carries "gc" and "oc" in its resources;
the build puts all three into the icon store "Icons.db3" (tools/erzeuge_iconstore.py).
"""
import os
import sys

# Each icon: a list of (shape, attributes, colour role). Roles: a = accent, b = body, d = dark, w = white.
DOC = ('path', 'd="M9 3h10l6 6v20H9z"', 'w')
FOLDER = ('path', 'd="M3 9h9l2 3h15v15H3z"', 'b')


def arrow(x1, y1, x2, y2):
    return [('line', f'x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke-width="3"', 'a*'),
            ('circle', f'cx="{x2}" cy="{y2}" r="2.5"', 'a')]


ICONS = {
    'folder_out': [FOLDER] + arrow(16, 22, 27, 6),
    'export': [('rect', 'x="4" y="6" width="18" height="22" rx="2"', 'w')] + arrow(14, 17, 29, 17),
    'printer': [('rect', 'x="9" y="4" width="14" height="8"', 'w'), ('rect', 'x="3" y="12" width="26" height="11" rx="2"', 'd'),
                ('rect', 'x="9" y="19" width="14" height="10"', 'w')],
    'folder_out_2': [FOLDER] + arrow(10, 20, 22, 20),
    'folder_into_2': [FOLDER] + arrow(24, 4, 16, 18),
    'door_exit': [('rect', 'x="6" y="3" width="14" height="26"', 'b'), ('circle', 'cx="16" cy="17" r="1.5"', 'd')] + arrow(18, 16, 29, 16),
    'tools': [('path', 'd="M6 26l12-12a6 6 0 1 1 4 4L10 30z"', 'd'), ('circle', 'cx="23" cy="9" r="3"', 'w')],
    'indent_increase': [('rect', 'x="4" y="5" width="24" height="3"', 'd'), ('rect', 'x="14" y="12" width="14" height="3"', 'd'),
                        ('rect', 'x="14" y="19" width="14" height="3"', 'd'), ('rect', 'x="4" y="26" width="24" height="3"', 'd'),
                        ('path', 'd="M4 11l6 6-6 6z"', 'a')],
    'indent_decrease': [('rect', 'x="4" y="5" width="24" height="3"', 'd'), ('rect', 'x="14" y="12" width="14" height="3"', 'd'),
                        ('rect', 'x="14" y="19" width="14" height="3"', 'd'), ('rect', 'x="4" y="26" width="24" height="3"', 'd'),
                        ('path', 'd="M10 11l-6 6 6 6z"', 'a')],
    'save_as': [('path', 'd="M4 4h20l4 4v20H4z"', 'b'), ('rect', 'x="9" y="4" width="12" height="8"', 'w'),
                ('path', 'd="M14 28l2-6 10-10 4 4-10 10z"', 'a')],
    'check': [('path', 'd="M5 17l7 7L27 8"', 'a*', 'stroke-width="4"')],
    'checks': [('path', 'd="M3 17l6 6L21 9"', 'a*', 'stroke-width="3"'), ('path', 'd="M14 22l2 2L29 9"', 'a*', 'stroke-width="3"')],
    'c_clamp': [('path', 'd="M24 5H9a4 4 0 0 0-4 4v14a4 4 0 0 0 4 4h15"', 'd*', 'stroke-width="4"'),
                ('rect', 'x="20" y="10" width="8" height="12"', 'a')],
    'window_gear': [('rect', 'x="3" y="4" width="24" height="20" rx="2"', 'w'), ('rect', 'x="3" y="4" width="24" height="5"', 'b'),
                    ('circle', 'cx="23" cy="23" r="6"', 'd'), ('circle', 'cx="23" cy="23" r="2.5"', 'w')],
    'pdf': [DOC, ('rect', 'x="5" y="15" width="18" height="9" rx="1"', 'a'),
            ('text', 'x="14" y="22.5" font-size="8" font-family="sans-serif" font-weight="bold" text-anchor="middle"', 'w', 'PDF')],
    'navigate_cross': [('path', 'd="M7 7l18 18M25 7L7 25"', 'a*', 'stroke-width="5"')],
    'delete': [('rect', 'x="8" y="9" width="16" height="20" rx="2"', 'b'), ('rect', 'x="5" y="5" width="22" height="3"', 'd'),
               ('rect', 'x="13" y="2" width="6" height="3"', 'd')],
    'information': [('circle', 'cx="16" cy="16" r="13"', 'b'), ('rect', 'x="14" y="14" width="4" height="10"', 'w'),
                    ('circle', 'cx="16" cy="9.5" r="2.2"', 'w')],
    'dictionary': [('path', 'd="M6 4h18v24H9a3 3 0 0 1-3-3z"', 'b'), ('rect', 'x="10" y="8" width="10" height="3"', 'w')],
    'form': [DOC, ('rect', 'x="12" y="12" width="10" height="2"', 'd'), ('rect', 'x="12" y="17" width="10" height="2"', 'd'),
             ('rect', 'x="12" y="22" width="7" height="2"', 'd')],
    'sizes': [('rect', 'x="10" y="3" width="16" height="20"', 'w'), ('rect', 'x="6" y="7" width="16" height="20"', 'w'),
              ('rect', 'x="9" y="12" width="10" height="2"', 'a'), ('rect', 'x="9" y="17" width="10" height="2"', 'a')],
    'arrow_into': [('rect', 'x="14" y="5" width="15" height="22" rx="2"', 'b')] + arrow(2, 16, 20, 16),
    'calendar_1': [('rect', 'x="4" y="6" width="24" height="22" rx="2"', 'w'), ('rect', 'x="4" y="6" width="24" height="6"', 'a'),
                   ('text', 'x="16" y="26" font-size="12" font-family="sans-serif" font-weight="bold" text-anchor="middle"', 'd', '1')],
    'window_close': [('rect', 'x="3" y="4" width="26" height="24" rx="2"', 'w'), ('rect', 'x="3" y="4" width="26" height="5"', 'b'),
                     ('path', 'd="M11 14l10 10M21 14L11 24"', 'a*', 'stroke-width="3"')],
    'log_in': [('rect', 'x="17" y="4" width="11" height="24" rx="1"', 'b')] + arrow(3, 16, 20, 16),
    'download': [('rect', 'x="4" y="24" width="24" height="4"', 'd')] + arrow(16, 3, 16, 19),
    'spreadsheet_row': [('rect', 'x="3" y="5" width="26" height="22"', 'w'), ('rect', 'x="3" y="13" width="26" height="6"', 'a'),
                        ('path', 'd="M3 13h26M3 19h26M12 5v22M21 5v22"', 'd*', 'stroke-width="1"')],
    'undo': [('path', 'd="M10 13h11a7 7 0 0 1 0 14h-9"', 'a*', 'stroke-width="3"'), ('path', 'd="M11 6l-8 7 8 7z"', 'a')],
    'redo': [('path', 'd="M22 13H11a7 7 0 0 0 0 14h9"', 'a*', 'stroke-width="3"'), ('path', 'd="M21 6l8 7-8 7z"', 'a')],
    'chart': [('rect', 'x="4" y="16" width="6" height="12"', 'a'), ('rect', 'x="13" y="7" width="6" height="21"', 'b'),
              ('rect', 'x="22" y="11" width="6" height="17"', 'd'), ('path', 'd="M2 29h28"', 'd*', 'stroke-width="2"')],
    'find': [('path', 'd="M19 19l9 9"', 'd*', 'stroke-width="5"'), ('circle', 'cx="13" cy="13" r="9"', 'w'),
             ('circle', 'cx="13" cy="13" r="5"', 'a*', 'stroke-width="2"')],
}

PALETTES = {
    'gc': {'a': '#1E88E5', 'b': '#F4B400', 'd': '#455A64', 'w': '#FFFFFF', 'outline': '#37474F'},
    'oc': {'a': '#37474F', 'b': '#FFFFFF', 'd': '#37474F', 'w': '#FFFFFF', 'outline': '#37474F'},
    'mc': {'a': '#424242', 'b': '#9E9E9E', 'd': '#212121', 'w': '#FFFFFF', 'outline': '#212121'},
}


def element(teil, farben, gefuellt):
    form, attribute, rolle = teil[0], teil[1], teil[2]
    extra = teil[3] if len(teil) > 3 and form != 'text' else ''
    strich_nur = rolle.endswith('*')
    farbe = farben[rolle.rstrip('*')]
    if form == 'text':
        return f'<text {attribute} fill="{farbe if gefuellt else farben["outline"]}">{teil[3]}</text>'
    if strich_nur:
        breite = '' if 'stroke-width' in attribute + extra else ' stroke-width="3"'
        return (f'<{form} {attribute} {extra} fill="none" stroke="{farbe}"{breite} '
                'stroke-linecap="round" stroke-linejoin="round"/>')
    if form == 'line':
        return f'<line {attribute} stroke="{farbe}"/>'
    fuellung = farbe if gefuellt else farben['w']
    return f'<{form} {attribute} {extra} fill="{fuellung}" stroke="{farben["outline"]}" stroke-width="1.5"/>'


def main():
    wurzel = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'icons')
    for satz, farben in PALETTES.items():
        ordner = os.path.join(wurzel, satz)
        os.makedirs(ordner, exist_ok=True)
        for name, teile in ICONS.items():
            inhalt = '\n  '.join(element(t, farben, satz != 'oc') for t in teile)
            svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n  '
                   f'{inhalt}\n</svg>\n')
            with open(os.path.join(ordner, name + '.svg'), 'w', encoding='utf-8') as f:
                f.write(svg)
    print(f'{len(ICONS)} icons in {len(PALETTES)} sets written to {os.path.normpath(wurzel)}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
