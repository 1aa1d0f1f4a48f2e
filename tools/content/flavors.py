#!/usr/bin/env python3
"""Writes lib/edit/flavor.txt: free flavours (any sval) for every flavoured class."""
import os

POTIONS = [("Ash-grey", "s"), ("Bubbling Blue", "b"), ("Cloudy White", "w"), ("Copper", "o"),
           ("Crimson", "r"), ("Dusky Rose", "R"), ("Emerald", "g"), ("Fizzing Gold", "y"),
           ("Foggy", "W"), ("Ginger", "U"), ("Glowing Green", "G"), ("Inky", "D"),
           ("Jade", "g"), ("Lilac", "v"), ("Milky", "w"), ("Moss Green", "g"),
           ("Murky Brown", "u"), ("Oily Black", "D"), ("Pale Yellow", "y"), ("Pearly", "W"),
           ("Plum", "v"), ("Rust-red", "r"), ("Saffron", "y"), ("Sea-green", "G"),
           ("Shimmering", "B"), ("Smoky", "s"), ("Sparkling Silver", "W"), ("Steaming", "w"),
           ("Swirling Violet", "v"), ("Tawny", "U"), ("Thick Grey", "s"), ("Turquoise", "B"),
           ("Umber", "u"), ("Vivid Orange", "o"), ("Watery", "b"), ("Wine-dark", "r"),
           ("Ochre", "U"), ("Speckled", "o"), ("Frothy Pink", "R"), ("Gritty", "u"),
           ("Honey-coloured", "y"), ("Icy Blue", "B"), ("Lemon", "y"), ("Mauve", "v"),
           ("Midnight", "b"), ("Oozing Green", "g"), ("Peach", "o"), ("Pine-scented", "G"),
           ("Rainbow", "v"), ("Ruby", "r"), ("Sapphire", "b"), ("Sooty", "D"),
           ("Starry", "W"), ("Syrupy", "U"), ("Tarry", "D"), ("Translucent", "w"),
           ("Verdigris", "G"), ("Whirling", "B"), ("Wispy", "W"), ("Blood-red", "r"),
           ("Chalky", "w")]
SCROLL_MATERIALS = ["Vellum", "Parchment", "Papyrus", "Birch-bark", "Rag-paper", "Linen", "Palm-leaf"]
SCROLL_TINTS = ["Creamy", "Yellowed", "Smudged", "Crisp", "Stained", "Faded", "Gilded"]
RINGS = [("Agate", "U"), ("Amethyst", "v"), ("Azurite", "b"), ("Bloodstone", "r"),
         ("Carnelian", "R"), ("Chrysoberyl", "y"), ("Coral", "R"), ("Garnet", "r"),
         ("Granite", "s"), ("Hematite", "D"), ("Iolite", "v"), ("Jasper", "o"),
         ("Lapis", "b"), ("Malachite", "g"), ("Moonstone", "W"), ("Obsidian", "D"),
         ("Onyx", "D"), ("Peridot", "G"), ("Quartz", "w"), ("Rhodonite", "R"),
         ("Sardonyx", "u"), ("Serpentine", "g"), ("Sunstone", "o"), ("Tigereye", "U"),
         ("Topaz", "y"), ("Tourmaline", "G"), ("Zircon", "B"), ("Bone", "w")]
AMULETS = [("Bronze", "U"), ("Brass", "y"), ("Copper", "o"), ("Pewter", "s"), ("Silver", "W"),
           ("Ivory", "w"), ("Jet", "D"), ("Amber", "y"), ("Crystal", "B"), ("Horn", "u"),
           ("Shell", "R"), ("Woven", "U"), ("Iron", "s"), ("Enamel", "b")]
WOODS = ["Alder", "Apple", "Ash", "Aspen", "Bamboo", "Beech", "Birch", "Blackthorn", "Box",
         "Cedar", "Cherry", "Chestnut", "Cypress", "Driftwood", "Ebony", "Elder", "Elm", "Fir",
         "Hawthorn", "Hazel", "Hemlock", "Hickory", "Holly", "Hornbeam", "Juniper", "Larch",
         "Linden", "Mahogany", "Maple", "Oak", "Olive", "Pear", "Pine", "Poplar", "Rowan",
         "Spruce", "Sycamore", "Teak", "Walnut", "Willow", "Yew"]
WOOD_COLOURS = "uUoyuUDwuUrUuDDwUuUUuUGuGUwrUUuUUwUuUuUgu"
METALS = [("Adamant", "G"), ("Alabaster", "w"), ("Antler", "U"), ("Basalt", "D"),
          ("Black Iron", "D"), ("Blued Steel", "b"), ("Bone", "w"), ("Brass", "y"),
          ("Bronze", "U"), ("Cast Iron", "s"), ("Cobalt", "b"), ("Copper", "o"),
          ("Coral", "R"), ("Crystal", "B"), ("Electrum", "y"), ("Enamelled", "v"),
          ("Flint", "s"), ("Glass", "w"), ("Gold", "y"), ("Granite", "s"), ("Horn", "u"),
          ("Iron", "s"), ("Ivory", "w"), ("Jade", "g"), ("Lead", "s"), ("Marble", "W"),
          ("Nickel", "W"), ("Obsidian", "D"), ("Pewter", "s"), ("Porcelain", "w"),
          ("Rusty", "r"), ("Silver", "W"), ("Slate", "s"), ("Soapstone", "W"), ("Steel", "W"),
          ("Tin", "W"), ("Titanium", "W"), ("Tungsten", "D"), ("White Gold", "y"),
          ("Zinc", "W"), ("Driftglass", "B")]
MUSHROOMS = [("Blotchy", "R"), ("Brown", "u"), ("Crimson-capped", "r"), ("Dappled", "U"),
             ("Downy", "w"), ("Frilled", "o"), ("Furry", "U"), ("Glistening", "B"),
             ("Grey", "s"), ("Honeycombed", "y"), ("Inky-gilled", "D"), ("Lumpy", "u"),
             ("Milky", "w"), ("Pale", "W"), ("Purple", "v"), ("Ribbed", "U"), ("Slimy", "g"),
             ("Speckled", "o"), ("Spotted", "R"), ("Stubby", "u"), ("Tall", "U"),
             ("Twisted", "G"), ("Yellow", "y")]


def main():
    groups = [
        (45, "=", RINGS),
        (40, '"', AMULETS),
        (55, "_", [(w, WOOD_COLOURS[i]) for i, w in enumerate(WOODS)]),
        (65, "-", METALS),
        (66, "-", METALS),
        (80, ",", MUSHROOMS),
        (75, "!", POTIONS),
        (70, "?", [("%s %s" % (t, m), "w") for m in SCROLL_MATERIALS for t in SCROLL_TINTS]),
    ]
    out = ["# Flavours: the looks of unknown kinds.", "# N:index:tval[:sval]  G:symbol:colour  D:text",
           "# Flavours without an sval may be given to any kind of their class.", "", "V:1.1.0", ""]
    idx = 1
    for tval, sym, entries in groups:
        assert len(set(e[0] for e in entries)) == len(entries)
        for text, col in entries:
            out += ["N:%d:%d" % (idx, tval), "G:%s:%s" % (sym, col), "D:%s" % text, ""]
            idx += 1
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    with open(os.path.join(root, "lib", "edit", "flavor.txt"), "w") as f:
        f.write("\n".join(out))
    print("flavours:", idx - 1)


if __name__ == "__main__":
    main()
