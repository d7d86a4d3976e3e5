#!/usr/bin/python3
"""A GTK 3 window of another program showing one Chinese sentence, for the word-capture test.

Usage: sentence_window.py SENTENCE INDEX
Once the window is on the screen it prints "ready X Y": the screen point at the middle of the character
at INDEX (0-based).
"""
import sys

import gi

gi.require_version('Gtk', '3.0')
from gi.repository import GLib, Gtk, Pango  # noqa: E402

sentence, index = sys.argv[1], int(sys.argv[2])
window = Gtk.Window(title='sentence')
label = Gtk.Label(label=sentence)
label.override_font(Pango.FontDescription('WenQuanYi Micro Hei 36'))
window.add(label)
window.set_default_size(560, 140)
window.move(120, 160)
window.connect('destroy', Gtk.main_quit)


def report():
    origin = window.get_window().get_origin()
    allocation = label.get_allocation()
    lx, ly = label.get_layout_offsets()  # in the window's coordinates
    layout = label.get_layout()
    byte = len(sentence[:index].encode('utf-8'))
    rect = layout.index_to_pos(byte)
    x = origin.x + lx + (rect.x + rect.width // 2) // Pango.SCALE
    y = origin.y + ly + (rect.y + rect.height // 2) // Pango.SCALE
    print('ready', x, y, flush=True)
    del allocation
    return False


window.connect('map-event', lambda *a: GLib.timeout_add(500, report))
window.show_all()
Gtk.main()
