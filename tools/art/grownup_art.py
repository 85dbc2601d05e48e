#!/usr/bin/env python3
"""Writes the sprites of what is for grown-ups, kept apart from the child's bright game: the ads'
frame in slate and white (colours the game never uses: assets/sprites/ads/), the parental gate's
keys and the parents' screen in the same colours (assets/sprites/grownups/), and the bar's
grown-ups button in the house style (assets/sprites/ui/). Run it from
the repository root after changing a shape or a colour; the sprites are committed, not built."""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")

# The grown-ups' palette: slate greys and white, none of them in the game's own palette.
SLATE = ("#3B4254", "#2B303C", "#1E222B")
MIST = ("#FFFFFF", "#E4E8EE", "#A9B1BF")
OUT = "#5A3825"  # the house outline, for the one button that sits in the child's bar


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>\n' % (w, h, w, h, defs, body))


def grad(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%"><stop offset="0%%" stop-color="%s"/>'
            '<stop offset="100%%" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def write(folder, name, text):
    path = os.path.join(ROOT, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def ad_backdrop():
    stripes = "".join('<path d="M%d 0 L%d 1080" stroke="%s" stroke-width="26"/>' % (x, x - 1080, SLATE[0])
                      for x in range(0, 3100, 90))
    return svg(1920, 1080, '<rect width="1920" height="1080" fill="%s"/>%s' % (SLATE[1], stripes))


def ad_frame():
    # A white card with a slate rule inside: the advertiser's space, plainly not a page of the game.
    return svg(1040, 780,
               '<rect x="6" y="6" width="1028" height="768" rx="20" fill="#FFFFFF" stroke="%s" stroke-width="12"/>'
               '<rect x="34" y="34" width="972" height="712" rx="10" fill="none" stroke="%s" stroke-width="4"/>'
               % (MIST[2], MIST[1]))


def ad_badge():
    return svg(160, 90, '<rect x="4" y="4" width="152" height="82" rx="14" fill="#FFFFFF" stroke="%s" '
               'stroke-width="6"/>' % SLATE[2])


def ad_close():
    return svg(180, 180,
               '<circle cx="90" cy="90" r="82" fill="#FFFFFF" stroke="%s" stroke-width="8"/>'
               '<path d="M60 60 L120 120 M120 60 L60 120" stroke="%s" stroke-width="16" stroke-linecap="round"/>'
               % (MIST[2], SLATE[2]))


def ad_timer():
    return svg(180, 180, '<circle cx="90" cy="90" r="82" fill="#FFFFFF" stroke="%s" stroke-width="8"/>' % MIST[2])


def key():
    return svg(200, 200,
               '<rect x="6" y="14" width="188" height="180" rx="34" fill="%s"/>'
               '<rect x="6" y="6" width="188" height="176" rx="34" fill="url(#k)" stroke="%s" stroke-width="6"/>'
               % (MIST[2], MIST[2]), grad("k", MIST[0], MIST[1]))


def wide_button():
    return svg(460, 140,
               '<rect x="6" y="14" width="448" height="120" rx="40" fill="%s"/>'
               '<rect x="6" y="6" width="448" height="116" rx="40" fill="url(#b)" stroke="%s" stroke-width="6"/>'
               % (MIST[2], MIST[2]), grad("b", MIST[0], MIST[1]))


def panel():
    return svg(1300, 860,
               '<rect x="8" y="8" width="1284" height="844" rx="56" fill="#FFFFFF" stroke="%s" stroke-width="10"/>'
               '<rect x="40" y="40" width="1220" height="780" rx="32" fill="none" stroke="%s" stroke-width="4" '
               'stroke-dasharray="18 14"/>' % (SLATE[0], MIST[1]))


def slider_track():
    return svg(620, 60, '<rect x="5" y="5" width="610" height="50" rx="25" fill="%s" stroke="%s" stroke-width="5"/>'
               % (MIST[1], MIST[2]))


def slider_fill():
    return svg(620, 60, '<rect x="5" y="5" width="610" height="50" rx="25" fill="%s"/>' % SLATE[0])


def slider_handle():
    return svg(100, 100, '<circle cx="50" cy="50" r="44" fill="url(#h)" stroke="%s" stroke-width="6"/>' % SLATE[1],
               grad("h", MIST[0], MIST[1]))


def grownups_button():
    # The bar's round button in the house style: a steel padlock on a steel disc, for grown-ups.
    body = ('<circle cx="90" cy="96" r="80" fill="#8E9DAC"/>'
            '<circle cx="90" cy="88" r="80" fill="url(#d)" stroke="%s" stroke-width="8"/>'
            '<path d="M64 84 V66 a26 26 0 0 1 52 0 V84" fill="none" stroke="%s" stroke-width="26" '
            'stroke-linecap="round"/>'
            '<path d="M64 84 V66 a26 26 0 0 1 52 0 V84" fill="none" stroke="#EEF3F7" stroke-width="12" '
            'stroke-linecap="round"/>'
            '<rect x="50" y="80" width="80" height="62" rx="16" fill="#FFD43B" stroke="%s" stroke-width="6"/>'
            '<circle cx="90" cy="104" r="9" fill="%s"/><path d="M90 108 V124" stroke="%s" stroke-width="8" '
            'stroke-linecap="round"/>'
            '<ellipse cx="58" cy="44" rx="22" ry="12" fill="#FFFFFF" fill-opacity="0.5"/>'
            % (OUT, OUT, OUT, OUT, OUT))
    return svg(180, 180, body, grad("d", "#EEF3F7", "#C7D2DC"))


def main():
    write("ads", "ad_backdrop.svg", ad_backdrop())
    write("ads", "ad_frame.svg", ad_frame())
    write("ads", "ad_badge.svg", ad_badge())
    write("ads", "btn_ad_close.svg", ad_close())
    write("ads", "ad_timer.svg", ad_timer())
    write("grownups", "key.svg", key())
    write("grownups", "button.svg", wide_button())
    write("grownups", "panel.svg", panel())
    write("grownups", "slider_track.svg", slider_track())
    write("grownups", "slider_fill.svg", slider_fill())
    write("grownups", "slider_handle.svg", slider_handle())
    write("ui", "btn_grownups.svg", grownups_button())


if __name__ == "__main__":
    main()
