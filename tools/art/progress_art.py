#!/usr/bin/env python3
"""Writes the pictures of a child's progress in the house style (assets/README.md) into
assets/sprites/ui/: the sticker a finished dish wears on its menu card, and the home screen's
button to the sticker book (a round paper button holding a little album with that sticker). Run it from anywhere after
changing a shape or a colour; the sprites are committed, not built."""
import math

from dressup_art import BLUE, GREEN, PAPER, YELLOW, Svg, round_button


def star_points(cx, cy, outer, inner, turn=0.0):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + 36 * i + turn)
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


def done_sticker():
    """A round sticker with a wavy paper rim and a gold star: the dish is done (150 x 150)."""
    s = Svg(150, 150)
    rim = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        r = 66 + (4 if i % 2 == 0 else 0)
        rim.append("%.1f,%.1f" % (75 + r * math.cos(a), 75 + r * math.sin(a)))
    s.shape('polygon points="%s"' % " ".join(rim), s.grad(PAPER, 0, 1))
    s.shape('circle cx="75" cy="75" r="52"', s.grad(GREEN, 0, 2), 6)
    s.shape('polygon points="%s"' % star_points(75, 78, 40, 18, 8), s.grad(YELLOW, 0, 2), 6)
    s.shine(50, 46, 10, 6)
    s.save("ui/sticker_done.svg")


def album(s):
    """A closed album, its cover wearing the done sticker (on a 180 x 180 frame)."""
    s.shape('rect x="34" y="22" width="116" height="140" rx="16"', BLUE[2])
    s.shape('rect x="30" y="18" width="112" height="136" rx="16"', s.grad(BLUE, 0, 1))
    s.line("M52 24 L52 148", BLUE[2], 6)
    s.shape('circle cx="98" cy="84" r="30"', s.grad(PAPER, 0, 1), 6)
    s.shape('circle cx="98" cy="84" r="21"', s.grad(GREEN, 0, 2), 5)
    s.shape('polygon points="%s"' % star_points(98, 86, 16, 7, 8), s.grad(YELLOW, 0, 2), 4)
    s.shine(70, 40, 12, 6)


def sticker_book_button():
    s = Svg(180, 180)
    round_button(s, album)
    s.save("ui/btn_stickers.svg")


if __name__ == "__main__":
    done_sticker()
    sticker_book_button()
