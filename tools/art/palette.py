"""The colours of the game, in one place: change one here and run make_sprites.py again."""

# Monster colours by colour index: (light, dark, outline).
MONSTERS = [
    ("#7CC4FF", "#2F6FE0", "#1B4AA6"),  # 0 blue
    ("#8EEA7E", "#23A23F", "#146B2A"),  # 1 green
    ("#D2A2FF", "#7B3FD6", "#4F2199"),  # 2 purple
    ("#FF8A78", "#D92D2D", "#931717"),  # 3 red
    ("#FFEA70", "#F2A900", "#A86F00"),  # 4 yellow
]

# Crystals and shovels take a colour from the level grid, 0 to 8; 5 to 8 have no monster.
GEMS = MONSTERS + [
    ("#FFC27A", "#E8711A", "#A44A0B"),  # 5 orange
    ("#FFA8DC", "#D6409A", "#962466"),  # 6 pink
    ("#8AF5E6", "#14A897", "#0B6E63"),  # 7 teal
    ("#F2F5FA", "#8C9AAD", "#586579"),  # 8 silver
]

INK = "#2A1E3C"        # pupils, mouths, icon outlines
MOUTH = "#6A1B3A"
TONGUE = "#FF7E9E"
EYE_WHITE = "#FFFFFF"

CELL = "#1B2A5C"       # board cells
CELL_RIM = "#8FB6FF"
WATER = ("#5FC8F5", "#1E7FD0")
ICE = ("#E9FCFF", "#9EE6F7", "#5CB8D6")
EGG = ("#FFF9E8", "#F2D9A2", "#B8925A")
GOLD = ("#FFF07A", "#FFC21A", "#C9780A")
STAR_EMPTY = ("#C9CCD8", "#9095A8", "#6B7088")
PANEL = ("#FFF8E6", "#F6E3BC", "#B98B52")
RIBBON = ("#FF8A6B", "#E04646", "#9E2430")
BUTTONS = {
    "Green": ("#8EE65A", "#3DAE2B", "#23701A"),
    "Blue": ("#6CC8FF", "#2D84E0", "#1A4F99"),
    "Orange": ("#FFC05A", "#F08A1C", "#A65410"),
    "Red": ("#FF8878", "#DD3B3B", "#962020"),
}
# The daily puzzle's own colour, so its button stands apart from play and how to play.
DAILY = ("#FF9FD2", "#E0509A", "#9A2466")
SKY = ("#8FD8FF", "#47B5E8", "#2A9BB8")
