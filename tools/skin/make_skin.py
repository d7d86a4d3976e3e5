#!/usr/bin/env python3
"""Draws the skin pictures of the main window (menu, toolbar, frame) into resources/skin/ as SVG.

One palette for everything: warm paper, deep teal, one amber accent. Every menu item and toolbar button
has a normal picture (line drawing on paper) and a highlighted one (the same drawing filled teal, with
the accent lit). Run it again after changing a drawing; the SVG files are what the program compiles in.
"""
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'resources', 'skin')

PAPER = '#fbf8f1'
PAPER2 = '#f1ebdf'
LINE = '#d8cdb9'
TEAL = '#2a7268'
TEAL_DEEP = '#1d5a53'
TEAL_DARK = '#174a44'
AMBER = '#e8943a'
SAND = '#c8b291'
WHITE = '#fffdf8'
CJK = "font-family=\"WenQuanYi Micro Hei, Noto Sans CJK SC, sans-serif\""
LATIN = "font-family=\"DejaVu Sans, sans-serif\""

NORMAL = dict(body=WHITE, stroke=TEAL, glyph=TEAL, accent=SAND, soft='#e6efe9')
LIT = dict(body=TEAL, stroke=TEAL_DEEP, glyph=WHITE, accent=AMBER, soft='#3c8478')


def svg(name, w, h, body, stretch=False):
    par = ' preserveAspectRatio="none"' if stretch else ''
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{par}>\n'
            f'{body.strip()}\n</svg>\n')
    with open(os.path.join(OUT, name + '.svg'), 'w', encoding='utf-8') as f:
        f.write(text)


def cjk(x, y, size, ch, fill):
    return f'<text x="{x}" y="{y}" {CJK} font-size="{size}" text-anchor="middle" fill="{fill}">{ch}</text>'


def latin(x, y, size, s, fill, weight='normal'):
    return (f'<text x="{x}" y="{y}" {LATIN} font-size="{size}" font-weight="{weight}" text-anchor="middle" '
            f'fill="{fill}">{s}</text>')


# ---- menu items -------------------------------------------------------------------------------------

def initials(p):  # 40 x 40: a voice badge with 声
    return f'''
<circle cx="16" cy="20" r="13.5" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
{cjk(16, 26, 16, '声', p['glyph'])}
<path d="M31.5 14a8 8 0 0 1 0 12" fill="none" stroke="{p['accent']}" stroke-width="2" stroke-linecap="round"/>
<path d="M34 11a11 11 0 0 1 0 18" fill="none" stroke="{p['accent']}" stroke-width="1.6" stroke-linecap="round"/>'''


def finals(p):  # 52 x 40: 韵 between two sound waves
    return f'''
<rect x="10" y="5" width="32" height="30" rx="10" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
{cjk(26, 26.5, 18, '韵', p['glyph'])}
<path d="M6 13q-3 7 0 14M2.5 10q-4 10 0 20" fill="none" stroke="{p['accent']}" stroke-width="1.8" stroke-linecap="round"/>
<path d="M46 13q3 7 0 14M49.5 10q4 10 0 20" fill="none" stroke="{p['accent']}" stroke-width="1.8" stroke-linecap="round"/>'''


def syllable_table(p):  # 60 x 40: a table of syllables, one cell chosen
    return f'''
<rect x="5" y="5" width="50" height="30" rx="4" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
<path d="M6 14h48" stroke="{p['stroke']}" stroke-width="1.6"/>
<path d="M6 24.5h48M18.5 6v28M31 6v28M43.5 6v28" stroke="{p['stroke']}" stroke-width="1" opacity=".75"/>
<rect x="31.5" y="14.8" width="11.5" height="9.2" fill="{p['accent']}"/>
<rect x="6" y="6" width="12" height="7.6" rx="1.5" fill="{p['soft']}"/>'''


def picture_cards(p):  # 56 x 40: two picture cards
    return f'''
<rect x="17" y="4" width="34" height="26" rx="3" fill="{p['soft']}" stroke="{p['stroke']}" stroke-width="1.6" transform="rotate(7 34 17)"/>
<rect x="5" y="9" width="36" height="27" rx="3" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
<path d="M8 32l9-10 6 6 5-5 10 9" fill="none" stroke="{p['glyph']}" stroke-width="2" stroke-linejoin="round"/>
<circle cx="31" cy="16" r="3.4" fill="{p['accent']}"/>'''


def single_character(p):  # 60 x 40: 字 on a writing square
    return f'''
<rect x="13" y="3" width="34" height="34" rx="3" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
<path d="M30 4v32M14 20h32" stroke="{p['accent']}" stroke-width="1" stroke-dasharray="2 2"/>
{cjk(30, 29, 23, '字', p['glyph'])}'''


def conversion(p):  # 58 x 40: 拼 -> pīn
    return f'''
<rect x="2" y="7" width="54" height="26" rx="8" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
{cjk(14, 25.5, 15, '拼', p['glyph'])}
<path d="M24 20h7m-3-3 3 3-3 3" fill="none" stroke="{p['accent']}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>
{latin(43, 24.5, 11, 'pīn', p['glyph'], 'bold')}'''


def writing(p):  # 46 x 40: a brush over its stroke
    return f'''
<path d="M5 34c7-6 14-6 19-2s12 3 17-3" fill="none" stroke="{p['accent']}" stroke-width="3.2" stroke-linecap="round"/>
<path d="M36.5 3.5l5 4-13 14-5-4z" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="1.8" stroke-linejoin="round"/>
<path d="M23.5 17.5l5 4-2 2.2-5-4z" fill="{p['glyph']}" stroke="{p['stroke']}" stroke-width="1.2"/>
<path d="M21.5 19.7l5 4c-3 4-7 6-11 6.5 1-4 3-8 6-10.5z" fill="{p['stroke']}"/>'''


def hsk(p):  # 30 x 40: a word book
    return f'''
<rect x="4" y="4" width="22" height="32" rx="2.5" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
<path d="M8.5 5v30" stroke="{p['stroke']}" stroke-width="1.4"/>
<path d="M19 3v10l2.5-2 2.5 2V3" fill="{p['accent']}"/>
{cjk(16.5, 28, 10.5, '词', p['glyph'])}'''


def dialogue(p):  # 36 x 37: two speech bubbles
    return f'''
<path d="M4 4h18a3 3 0 0 1 3 3v9a3 3 0 0 1-3 3H11l-5 4v-4H4a3 3 0 0 1-3-3V7a3 3 0 0 1 3-3z" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="1.8" stroke-linejoin="round"/>
<path d="M15 15h16a3 3 0 0 1 3 3v9a3 3 0 0 1-3 3h-1v4l-5-4H15a3 3 0 0 1-3-3v-9a3 3 0 0 1 3-3z" fill="{p['soft']}" stroke="{p['stroke']}" stroke-width="1.8" stroke-linejoin="round"/>
<circle cx="18" cy="22.5" r="1.6" fill="{p['accent']}"/><circle cx="23" cy="22.5" r="1.6" fill="{p['accent']}"/><circle cx="28" cy="22.5" r="1.6" fill="{p['accent']}"/>'''


def lessons(p):  # 40 x 40: a spiral notebook
    rings = ''.join(f'<circle cx="11" cy="{y}" r="2.2" fill="{p["accent"]}"/>' for y in (10, 17, 24, 31))
    return f'''
<rect x="10" y="4" width="24" height="32" rx="3" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
<path d="M16 12h13M16 18h13M16 24h9" stroke="{p['glyph']}" stroke-width="1.6" stroke-linecap="round"/>
{rings}'''


def exercises(p):  # 48 x 40: a microphone
    return f'''
<rect x="18.5" y="3" width="11" height="20" rx="5.5" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
<path d="M14 17a10 10 0 0 0 20 0" fill="none" stroke="{p['stroke']}" stroke-width="2" stroke-linecap="round"/>
<path d="M24 27v6M18 35h12" stroke="{p['stroke']}" stroke-width="2" stroke-linecap="round"/>
<path d="M9 9q-3 5 0 10M39 9q3 5 0 10" fill="none" stroke="{p['accent']}" stroke-width="2" stroke-linecap="round"/>'''


def dictionary(p):  # 40 x 40: a magnifier over 典
    return f'''
<rect x="3" y="3" width="27" height="31" rx="3" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
{cjk(16.5, 25, 17, '典', p['glyph'])}
<circle cx="28" cy="26" r="6.5" fill="none" stroke="{p['accent']}" stroke-width="2.6"/>
<path d="M32.8 30.8l4.5 4.5" stroke="{p['accent']}" stroke-width="3.2" stroke-linecap="round"/>'''


def reading(p):  # 55 x 40: an open scroll
    return f'''
<rect x="10" y="8" width="35" height="24" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="1.8"/>
<rect x="4" y="4" width="7" height="32" rx="3.5" fill="{p['stroke']}"/>
<rect x="44" y="4" width="7" height="32" rx="3.5" fill="{p['stroke']}"/>
<path d="M17 14v13M23 14v13M29 14v9" stroke="{p['glyph']}" stroke-width="1.8" stroke-linecap="round"/>
<rect x="34" y="21" width="6" height="6" rx="1" fill="{p['accent']}"/>'''


def account(p):  # 42 x 40: a person with a plus
    return f'''
<circle cx="19" cy="13" r="7.5" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
<path d="M5 36c0-8 6-13 14-13s14 5 14 13z" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2" stroke-linejoin="round"/>
<circle cx="34" cy="9" r="6" fill="{p['accent']}"/>
<path d="M34 6v6M31 9h6" stroke="{WHITE}" stroke-width="1.8" stroke-linecap="round"/>'''


def site(p):  # 38 x 38: a globe
    return f'''
<circle cx="19" cy="19" r="15" fill="{p['body']}" stroke="{p['stroke']}" stroke-width="2"/>
<ellipse cx="19" cy="19" rx="6.5" ry="15" fill="none" stroke="{p['glyph']}" stroke-width="1.5"/>
<path d="M4.5 19h29M7 11.5h24M7 26.5h24" stroke="{p['glyph']}" stroke-width="1.3"/>
<circle cx="31" cy="7" r="4.2" fill="{p['accent']}" stroke="{WHITE}" stroke-width="1.2"/>'''


ITEMS = [  # normal name, highlighted name, width, height, drawing
    ('h8', '8', 40, 40, initials), ('h17', '17', 52, 40, finals), ('h16', '16', 60, 40, syllable_table),
    ('h4', '4', 56, 40, picture_cards), ('h3', '3', 60, 40, single_character), ('h1', '1', 58, 40, conversion),
    ('h6', '6', 46, 40, writing), ('h14', '14', 30, 40, hsk), ('dh2', 'dh1', 36, 37, dialogue),
    ('h10', '10', 40, 40, lessons), ('h19', '19', 48, 40, exercises), ('h9', '9', 40, 40, dictionary),
    ('h15', '15', 55, 40, reading), ('account2', 'account', 42, 40, account), ('site2', 'site', 38, 38, site),
]

# ---- toolbar -----------------------------------------------------------------------------------------

def gear(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append(f'{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}')
    return 'M' + 'L'.join(pts) + 'Z'


def tool_tile(w, h, lit, glyph):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 1.5
    fill = TEAL if lit else WHITE
    ring = AMBER if lit else TEAL
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{ring}" stroke-width="{2 if lit else 1.4}"/>\n'
            + glyph(cx, cy, WHITE if lit else TEAL, AMBER if lit else SAND))


def g_settings(cx, cy, c, a):
    return (f'<path d="{gear(cx, cy, 9.5, 7, 8)}" fill="{c}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="3.4" fill="{a}"/>')


def g_update(cx, cy, c, a):
    return (f'<path d="M{cx - 8} {cy - 1}a8 8 0 0 1 14-5.3" fill="none" stroke="{c}" stroke-width="2.2" stroke-linecap="round"/>'
            f'<path d="M{cx + 7.5} {cy - 10}v5h-5" fill="none" stroke="{c}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M{cx + 8} {cy + 1}a8 8 0 0 1-14 5.3" fill="none" stroke="{c}" stroke-width="2.2" stroke-linecap="round"/>'
            f'<path d="M{cx - 7.5} {cy + 10}v-5h5" fill="none" stroke="{c}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="{cx}" cy="{cy}" r="2.4" fill="{a}"/>')


def g_home(cx, cy, c, a):
    return (f'<path d="M{cx - 9} {cy}l9-8 9 8" fill="none" stroke="{c}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M{cx - 6.5} {cy - 1.5}v9h13v-9" fill="none" stroke="{c}" stroke-width="2.2" stroke-linejoin="round"/>'
            f'<rect x="{cx - 2}" y="{cy + 2}" width="4" height="5.5" fill="{a}"/>')


def g_mail(cx, cy, c, a):
    return (f'<rect x="{cx - 9}" y="{cy - 6.5}" width="18" height="13" rx="2" fill="none" stroke="{c}" stroke-width="2"/>'
            f'<path d="M{cx - 8.5} {cy - 5.5}l8.5 6.5 8.5-6.5" fill="none" stroke="{c}" stroke-width="2" stroke-linejoin="round"/>'
            f'<circle cx="{cx + 8}" cy="{cy - 7}" r="3" fill="{a}"/>')


def g_about(cx, cy, c, a):
    return (f'<circle cx="{cx}" cy="{cy - 6.5}" r="2" fill="{a}"/>'
            f'<path d="M{cx - 2.5} {cy - 2}h3v9M{cx - 3} {cy + 7}h6.5" fill="none" stroke="{c}" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>')


def g_help(cx, cy, c, a):
    return (f'<path d="M{cx - 4.5} {cy - 4}a4.6 4.6 0 1 1 6.4 4.2c-1.3.6-1.9 1.3-1.9 2.6v1" fill="none" stroke="{c}" stroke-width="2.5" stroke-linecap="round"/>'
            f'<circle cx="{cx}" cy="{cy + 8}" r="1.8" fill="{a}"/>')


TOOLS = [('sz', 33, 33, g_settings), ('sj', 33, 33, g_update), ('zy', 33, 33, g_home), ('email', 34, 34, g_mail),
         ('about', 33, 33, g_about), ('help', 36, 33, g_help)]

# ---- frame ------------------------------------------------------------------------------------------

def frame_button(kind, state):
    """kind: min, max, restore, close; state: normal, hover, pressed."""
    if state == 'normal':
        bg, fg, op = WHITE, WHITE, '.14'
    elif state == 'hover':
        bg, fg, op = ('#d8604a', WHITE, '1') if kind == 'close' else (WHITE, TEAL_DEEP, '1')
    else:
        bg, fg, op = ('#b5483a', WHITE, '1') if kind == 'close' else (AMBER, WHITE, '1')
    glyph = {
        'min': f'<path d="M7.5 15.5h9" stroke="{fg}" stroke-width="2" stroke-linecap="round"/>',
        'max': f'<rect x="7.5" y="7.5" width="9" height="9" rx="1.5" fill="none" stroke="{fg}" stroke-width="1.8"/>',
        'restore': (f'<rect x="6.5" y="9.5" width="8" height="8" rx="1.3" fill="none" stroke="{fg}" stroke-width="1.7"/>'
                    f'<path d="M9.5 9.2V7.8a1.3 1.3 0 0 1 1.3-1.3h5.4a1.3 1.3 0 0 1 1.3 1.3v5.4a1.3 1.3 0 0 1-1.3 1.3h-1.4" fill="none" stroke="{fg}" stroke-width="1.7"/>'),
        'close': f'<path d="M8 8l8 8M16 8l-8 8" stroke="{fg}" stroke-width="2" stroke-linecap="round"/>',
    }[kind]
    return f'<circle cx="12" cy="12" r="11" fill="{bg}" fill-opacity="{op}"/>\n{glyph}'


TITLE_GRADIENT = f'''<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#2b766c"/><stop offset="1" stop-color="{TEAL_DEEP}"/></linearGradient></defs>'''


def title_band(w, h=55):
    return (f'{TITLE_GRADIENT}<rect width="{w}" height="{h}" fill="url(#t)"/>'
            f'<rect y="{h - 2}" width="{w}" height="2" fill="{TEAL_DARK}"/>')


def program_mark():
    # The program's mark: 拼 on paper over an amber tone wave, 37 x 37.
    return f'''
<rect width="37" height="37" rx="10" fill="{PAPER}"/>
<path d="M8 27c5-3 9-3 12 0s8 2 10-1" fill="none" stroke="{AMBER}" stroke-width="2.6" stroke-linecap="round"/>
{cjk(18.5, 23, 19, '拼', TEAL_DEEP)}'''


def title_left():
    mark = f'\n<g transform="translate(16 9)">{program_mark()}\n</g>'
    words = (f'<text x="64" y="33" {LATIN} font-size="23" font-weight="bold" fill="{WHITE}" letter-spacing=".5">Zaruvi</text>'
             f'<text x="160" y="26" {LATIN} font-size="11" fill="#cfe4df">Mandarin Chinese course</text>'
             f'<text x="160" y="41" {CJK} font-size="11" fill="#f3c78f">汉语 · 拼音 · 汉字</text>')
    tones = (f'<text x="372" y="42" {LATIN} font-size="30" fill="#ffffff" fill-opacity=".07" '
             f'letter-spacing="14">ā á ǎ à</text>')
    return title_band(769) + tones + mark + words


def paper_column(w, h, border_right=False, border_left=False):
    out = f'<rect width="{w}" height="{h}" fill="{PAPER2}"/>'
    if border_right:
        out += f'<rect x="{w - 6}" width="1" height="{h}" fill="{LINE}"/>'
    if border_left:
        out += f'<rect x="0" width="1" height="{h}" fill="{LINE}"/>'
    return out


def right_top():
    return title_band(30) + f'<rect y="55" width="30" height="453" fill="{PAPER2}"/><rect y="55" width="1" height="453" fill="{LINE}"/>'


def bottom_bar(w):
    return (f'<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f3eee3"/>'
            f'<stop offset="1" stop-color="#ebe4d5"/></linearGradient></defs>'
            f'<rect width="{w}" height="58" fill="url(#b)"/><rect width="{w}" height="1" fill="{LINE}"/>')


def left_top():
    # The menu column: paper with a faint writing-square motif at its foot.
    return paper_column(207, 456)


def header():
    return (f'<defs><linearGradient id="h" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#32817a"/>'
            f'<stop offset="1" stop-color="{TEAL}"/></linearGradient></defs>'
            f'<rect x=".5" y=".5" width="186" height="25" rx="7" fill="url(#h)" stroke="{TEAL_DEEP}"/>'
            f'<rect x="8" y="2" width="171" height="1" rx=".5" fill="#ffffff" fill-opacity=".25"/>'
            f'<circle cx="14" cy="13" r="3" fill="{AMBER}"/>')


def header_open():
    # The open level: deeper teal, the dot turned into a chevron pointing at the panel below.
    return (f'<defs><linearGradient id="h" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{TEAL}"/>'
            f'<stop offset="1" stop-color="{TEAL_DEEP}"/></linearGradient></defs>'
            f'<rect x=".5" y=".5" width="186" height="25" rx="7" fill="url(#h)" stroke="{TEAL_DARK}"/>'
            f'<rect x="8" y="2" width="171" height="1" rx=".5" fill="#ffffff" fill-opacity=".2"/>'
            f'<path d="M10.5 11l3.5 3.5 3.5-3.5" fill="none" stroke="{AMBER}" stroke-width="2" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def cap():
    return (f'<rect x=".5" y=".5" width="186" height="33" rx="9" fill="{TEAL_DEEP}"/>'
            f'<rect x="10" y="1" width="167" height="1" fill="#ffffff" fill-opacity=".15"/>'
            f'<circle cx="16" cy="17" r="5" fill="none" stroke="{AMBER}" stroke-width="2"/>'
            f'<circle cx="16" cy="17" r="1.6" fill="{AMBER}"/>')


# ---- Options dialog ------------------------------------------------------------------------------------

def option_band():  # 379 x 60: the dialog's top band, the title bar's teal with a faint tone row
    return (title_band(379, 60) +
            f'<text x="236" y="45" {LATIN} font-size="28" fill="#ffffff" fill-opacity=".07" '
            f'letter-spacing="12">ā á ǎ à</text>')


def option_icon():  # 37 x 37: the program's mark, as in the title bar
    return program_mark()


def option_title():  # 160 x 40: the name and a settings line
    return (f'<text x="0" y="24" {LATIN} font-size="21" font-weight="bold" fill="{WHITE}" letter-spacing=".5">Zaruvi</text>'
            f'<g transform="translate(88 8)" fill="none" stroke="{AMBER}" stroke-width="1.8">'
            f'<path d="{gear(8, 8, 7.5, 5.6, 8)}"/><circle cx="8" cy="8" r="2.4"/></g>'
            f'<text x="1" y="37" {CJK} font-size="10" fill="#f3c78f">汉语 · 拼音 · 汉字</text>')


def glyph_ok():  # 16 x 16: a check mark
    return (f'<circle cx="8" cy="8" r="7.2" fill="{TEAL}"/>'
            f'<path d="M4.6 8.3l2.3 2.3 4.5-4.8" fill="none" stroke="{WHITE}" stroke-width="1.9" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def glyph_cancel():  # 16 x 16: a cross
    return (f'<circle cx="8" cy="8" r="7.2" fill="{AMBER}"/>'
            f'<path d="M5.4 5.4l5.2 5.2M10.6 5.4l-5.2 5.2" stroke="{WHITE}" stroke-width="1.9" '
            f'stroke-linecap="round"/>')


def arrow():
    return f'<path d="M3 2.5q-1.5-1 -1.5 1v9q0 2 1.5 1l9-4.5q1.5-1 0-2z" fill="{AMBER}"/>'


# ---- dictionary page and word capture -------------------------------------------------------------------

def quci(on):  # 26 x 24: the capture switch on the title bar: 字 under a pointer arrow
    bg = (f'<rect x="1" y="1" width="24" height="22" rx="6" fill="{AMBER}"/>' if on else
          f'<rect x="1" y="1" width="24" height="22" rx="6" fill="{WHITE}" fill-opacity=".14" '
          f'stroke="{WHITE}" stroke-opacity=".45"/>')
    glyph = WHITE
    arrow = (f'<path d="M15.5 10.5v9.2l2.3-2.1 1.6 3.3 1.7-.8-1.6-3.2 3.1-.2z" fill="{TEAL_DEEP if on else WHITE}" '
             f'stroke="{WHITE if on else TEAL_DEEP}" stroke-width=".9" stroke-linejoin="round"/>')
    return bg + cjk(10.5, 16.5, 12, '字', glyph) + arrow


def search_glyph():  # 38 x 38: the search button's glyph, a magnifier on a teal tile
    return (f'<rect x="1" y="1" width="36" height="36" rx="9" fill="{TEAL}"/>'
            f'<circle cx="16.5" cy="16.5" r="7.5" fill="none" stroke="{WHITE}" stroke-width="2.6"/>'
            f'<path d="M22 22l7 7" stroke="{AMBER}" stroke-width="3.4" stroke-linecap="round"/>')


def getword_title():  # 253 x 24: the popup's title strip
    return (f'{TITLE_GRADIENT}<rect width="253" height="24" fill="url(#t)"/>'
            f'<g transform="translate(4 3) scale(.486)">{program_mark()}</g>'
            f'<text x="27" y="16.5" {LATIN} font-size="11.5" font-weight="bold" fill="{WHITE}">Get Word</text>'
            f'<text x="93" y="16.5" {CJK} font-size="10" fill="#f3c78f">取词</text>')


def voice(on):  # 17 x 17: the voice toggle on the title strip
    body = (f'<path d="M2.5 6.5h2.6l3.6-3v10l-3.6-3H2.5z" fill="{WHITE}"/>')
    if on:
        body += (f'<path d="M11 5.6a4 4 0 0 1 0 5.8M12.8 3.8a6.6 6.6 0 0 1 0 9.4" fill="none" stroke="{AMBER}" '
                 f'stroke-width="1.5" stroke-linecap="round"/>')
    else:
        body += f'<path d="M10.8 6l4.4 4.4M15.2 6l-4.4 4.4" stroke="#f0b9ad" stroke-width="1.5" stroke-linecap="round"/>'
    return body


def getword_close():  # 17 x 17: the popup's close button
    return (f'<circle cx="8.5" cy="8.5" r="7.5" fill="{WHITE}" fill-opacity=".16"/>'
            f'<path d="M5.6 5.6l5.8 5.8M11.4 5.6l-5.8 5.8" stroke="{WHITE}" stroke-width="1.7" stroke-linecap="round"/>')


def busy_frame(i, n=8):  # 32 x 32 on white: a ring of dots, one lit, turning
    out = '<rect width="32" height="32" fill="#ffffff"/>'
    for k in range(n):
        a = 2 * math.pi * k / n - math.pi / 2
        x, y = 16 + 10.5 * math.cos(a), 16 + 10.5 * math.sin(a)
        age = (i - k) % n
        if age == 0:
            out += f'<circle cx="{x:.2f}" cy="{y:.2f}" r="3.4" fill="{AMBER}"/>'
        else:
            op = max(0.18, 1 - age * 0.16)
            out += f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{2.9 - age * 0.12:.2f}" fill="{TEAL}" fill-opacity="{op:.2f}"/>'
    return out


def busy_gif():
    """Image29.gif, the busy animation: 8 frames at 80 ms, drawn as SVG and joined by ImageMagick."""
    import shutil
    import subprocess
    import tempfile
    if not shutil.which('convert'):
        print('make_skin: ImageMagick convert not found; Image29.gif not redrawn', file=sys.stderr)
        return
    with tempfile.TemporaryDirectory() as tmp:
        frames = []
        for i in range(8):
            path = os.path.join(tmp, f'f{i}.svg')
            with open(path, 'w', encoding='utf-8') as f:
                f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
                        f'{busy_frame(i)}</svg>')
            png = os.path.join(tmp, f'f{i}.png')
            subprocess.run(['convert', '-background', 'white', path, png], check=True)
            frames.append(png)
        subprocess.run(['convert', '-delay', '8', '-loop', '0'] + frames + [os.path.join(OUT, 'Image29.gif')],
                       check=True)


# ---- splash -----------------------------------------------------------------------------------------

def splash():  # 640 x 478: the start-up and About picture; the program writes the version at (56, 352)
    w, h, band = 640, 478, 292
    mark = f"""
<g transform="translate(56 64) scale(2.6)">
<rect width="37" height="37" rx="10" fill="{PAPER}"/>
<path d="M8 27c5-3 9-3 12 0s8 2 10-1" fill="none" stroke="{AMBER}" stroke-width="2.6" stroke-linecap="round"/>
{cjk(18.5, 23, 19, '拼', TEAL_DEEP)}
</g>"""
    square = f"""
<g transform="translate(424 54)">
<rect x="4" y="6" width="168" height="168" rx="6" fill="{TEAL_DARK}" fill-opacity=".35"/>
<rect width="168" height="168" rx="6" fill="{WHITE}" stroke="{AMBER}" stroke-width="3"/>
<path d="M84 6v156M6 84h156M10 10l148 148M158 10l-148 148" stroke="{AMBER}" stroke-width="1.2"
 stroke-dasharray="5 5" opacity=".55"/>
<text x="84" y="134" font-family="AR PL UKai CN, WenQuanYi Micro Hei, serif" font-size="124"
 text-anchor="middle" fill="{TEAL_DEEP}">学</text>
</g>"""
    words = (f'<text x="172" y="122" {LATIN} font-size="62" font-weight="bold" fill="{WHITE}" '
             f'letter-spacing="1">Zaruvi</text>'
             f'<text x="176" y="156" {LATIN} font-size="19" fill="#cfe4df">Mandarin Chinese course</text>'
             f'<text x="176" y="188" {CJK} font-size="19" fill="#f3c78f">汉语 · 拼音 · 汉字</text>'
             f'<text x="56" y="252" {LATIN} font-size="14" fill="#cfe4df">Initials and finals · characters · '
             f'HSK words · lessons · dialogues · your own voice</text>')
    tones = (f'<text x="36" y="{band - 16}" {LATIN} font-size="120" fill="#ffffff" fill-opacity=".05" '
             f'letter-spacing="40">ā á ǎ à</text>')
    lower = (f'<rect y="{band}" width="{w}" height="{h - band}" fill="{PAPER}"/>'
             f'<rect y="{band}" width="{w}" height="4" fill="{AMBER}"/>'
             f'<rect x="56" y="372" width="64" height="3" rx="1.5" fill="{AMBER}"/>'
             f'<text x="56" y="404" {LATIN} font-size="13" fill="#5d6f6b">Course content from the Unihan database, '
             f'CC-CEDICT, hanzi-writer-data,</text>'
             f'<text x="56" y="423" {LATIN} font-size="13" fill="#5d6f6b">chinese-poetry and Noto Color Emoji; '
             f'recordings made with eSpeak NG.</text>'
             f'<text x="56" y="448" {LATIN} font-size="12" fill="#8a9793">Sources and licences: Help, '
             f'\u201cThe data folder\u201d.</text>'
             f'<g transform="translate(536 384)">{cjk(24, 40, 40, "汉", "#e3ddd0")}{cjk(58, 62, 28, "语", "#e3ddd0")}</g>')
    border = f'<rect x=".5" y=".5" width="{w - 1}" height="{h - 1}" fill="none" stroke="{TEAL_DARK}"/>'
    gradient = f"""<defs><linearGradient id="sp" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#2f7d72"/><stop offset="1" stop-color="{TEAL_DARK}"/></linearGradient></defs>"""
    return (gradient + f'<rect width="{w}" height="{band}" fill="url(#sp)"/>' + tones + mark + words + square +
            lower + border)


# ---- lesson and dialogue pages -----------------------------------------------------------------------

def sentence_speaker():  # 18 x 18: the speaker beside a sentence or word (TntImage6)
    return (f'<circle cx="9" cy="9" r="8.4" fill="{TEAL}"/>'
            f'<path d="M4.4 7.3h2.1l2.8-2.5v8.4l-2.8-2.5H4.4z" fill="{WHITE}"/>'
            f'<path d="M11.3 6.6a3.4 3.4 0 0 1 0 4.8M12.9 5a5.7 5.7 0 0 1 0 8" fill="none" stroke="{AMBER}" '
            f'stroke-width="1.3" stroke-linecap="round"/>')


def tab_strip(width, captions, active):
    """A strip of tabs over a view: the active tab lit and joined to the view's frame line below."""
    n = len(captions)
    tab = width / n
    out = f'<rect y="29" width="{width}" height="1" fill="#8fb8b0"/>'
    for i, (chinese, english) in enumerate(captions):
        x = i * tab + 1.5
        w = tab - 3
        lit = i == active
        fill = TEAL if lit else PAPER2
        stroke = TEAL_DEEP if lit else LINE
        ink = WHITE if lit else TEAL_DEEP
        bottom = 30 if lit else 29
        out += (f'<path d="M{x} {bottom}V7a5 5 0 0 1 5-5h{w - 10}a5 5 0 0 1 5 5V{bottom}" fill="{fill}" '
                f'stroke="{stroke}" stroke-width="1"/>')
        if lit:
            out += f'<rect x="{x + 6}" y="3.2" width="{w - 12}" height="1" fill="#ffffff" fill-opacity=".22"/>'
        cx = x + w / 2
        out += (f'<text x="{cx}" y="21" {CJK} font-size="12.5" text-anchor="middle" fill="{ink}">'
                f'{chinese} <tspan font-size="11" fill="{AMBER if lit else TEAL}">{english}</tspan></text>')
    return out


LESSON_TABS = [('课文', 'Text'), ('注释', 'Notes'), ('生词', 'New words'), ('写字', 'Writing')]
DIALOGUE_TABS = [('对话', 'Dialogue'), ('生词', 'New words')]


def main():
    os.makedirs(OUT, exist_ok=True)
    for normal, lit, w, h, draw in ITEMS:
        svg(normal, w, h, draw(NORMAL))
        svg(lit, w, h, draw(LIT))
    for name, w, h, glyph in TOOLS:
        svg(name + '1', w, h, tool_tile(w, h, False, glyph))
        svg(name + '2', w, h, tool_tile(w, h, True, glyph))
    buttons = {
        'zhx1': ('min', 'normal'), 'zxh3': ('min', 'hover'), 'zhx2': ('min', 'pressed'),
        'zdh2': ('restore', 'normal'), 'zdh5': ('restore', 'hover'), 'zdh1': ('restore', 'pressed'),
        'zdh3': ('max', 'normal'), 'zdh6': ('max', 'hover'), 'zdh4': ('max', 'pressed'),
        'gb1': ('close', 'normal'), 'gb3': ('close', 'hover'), 'gb2': ('close', 'pressed'),
    }
    for name, (kind, state) in buttons.items():
        svg(name, 24, 24, frame_button(kind, state))
    svg('imgd11', 769, 55, title_left())
    svg('imgd13', 39, 55, title_band(39), stretch=True)
    svg('imgd12', 30, 508, right_top())
    svg('img201', 207, 456, left_top())
    svg('img401', 207, 33, paper_column(207, 33), stretch=True)
    svg('img202', 17, 457, paper_column(17, 457), stretch=True)
    svg('img402', 30, 4, paper_column(30, 4, border_left=True), stretch=True)
    svg('img21', 769, 58, bottom_bar(769))
    svg('img203', 5, 58, bottom_bar(5), stretch=True)
    svg('img22', 30, 58, bottom_bar(30))
    svg('header', 187, 26, header())
    svg('header_open', 187, 26, header_open())
    svg('image23', 187, 34, cap())
    svg('jiantou', 14, 16, arrow())
    svg('option_band', 379, 60, option_band(), stretch=True)
    svg('option_icon', 37, 37, option_icon())
    svg('option_title', 160, 40, option_title())
    svg('btn_ok', 16, 16, glyph_ok())
    svg('btn_cancel', 16, 16, glyph_cancel())
    svg('QUCI1', 26, 24, quci(True))
    svg('QUCI2', 26, 24, quci(False))
    svg('search', 38, 38, search_glyph())
    svg('getword_title', 253, 24, getword_title(), stretch=True)
    svg('voice1', 17, 17, voice(True))
    svg('voice2', 17, 17, voice(False))
    svg('getword_close', 17, 17, getword_close())
    busy_gif()
    svg('TntImage6', 18, 18, sentence_speaker())
    for i in range(4):
        svg(f'class{i + 1}', 475, 30, tab_strip(475, LESSON_TABS, i))
    for i in range(2):
        svg(f'dialog{i + 1}', 240, 30, tab_strip(240, DIALOGUE_TABS, i))
    svg('splash', 640, 478, splash())


if __name__ == '__main__':
    main()
