#!/usr/bin/python3
"""Draws each card's emoji from Noto Color Emoji into a 200x200 JPEG on white.
Usage: render-cards.py WORK_DIR DATA_DIR (reads WORK_DIR/cards.tsv)."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = '/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf'
work, data = sys.argv[1], sys.argv[2]
font = ImageFont.truetype(FONT, 109)  # the font's only bitmap strike
count = 0
for line in open(os.path.join(work, 'cards.tsv'), encoding='utf-8'):
    cat, n, _zh, _en, _py, emoji = line.rstrip('\n').split('\t')
    canvas = Image.new('RGBA', (160, 160), (255, 255, 255, 0))
    ImageDraw.Draw(canvas).text((80, 80), emoji, font=font, anchor='mm', embedded_color=True)
    box = canvas.getbbox()
    if box is None:
        sys.exit(f'render-cards: {emoji} ({cat}-{n}) draws nothing')
    glyph = canvas.crop(box)
    scale = 160 / max(glyph.size)
    glyph = glyph.resize((max(1, round(glyph.width * scale)), max(1, round(glyph.height * scale))), Image.LANCZOS)
    card = Image.new('RGB', (200, 200), 'white')
    card.paste(glyph, ((200 - glyph.width) // 2, (200 - glyph.height) // 2), glyph)
    folder = os.path.join(data, 'picture', cat)
    os.makedirs(folder, exist_ok=True)
    card.save(os.path.join(folder, f'{cat}-{n}.jpg'), 'JPEG', quality=88)
    count += 1
print(f'cards: {count} pictures')
