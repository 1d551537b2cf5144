#!/usr/bin/env python3
"""Writes data/names.txt: invented horse names, one per line (CR LF).

Deterministic: the same script always writes the same list. Run from the
repository root: python3 tools/dev/make_names.py
"""
import random

FIRST = ["Ba", "Bel", "Bri", "Ca", "Cor", "Da", "Del", "Dor", "El", "Fa", "Fen", "Fi",
         "Ga", "Gil", "Ha", "Hol", "Ja", "Jes", "Ka", "Kel", "La", "Lin", "Lu", "Ma",
         "Mer", "Mo", "Na", "Nel", "No", "Pa", "Pip", "Qui", "Ra", "Ro", "Ru", "Sa",
         "Sel", "Ta", "Tam", "Tor", "Va", "Vel", "Wil", "Wyn", "Za", "Zel"]
MIDDLE = ["", "", "", "ba", "da", "li", "lo", "ma", "mi", "na", "ne", "ri", "ro",
          "sa", "ta", "ti", "va", "wen"]
LAST = ["bell", "bert", "by", "dal", "den", "dy", "fax", "fie", "go", "ka", "kin",
        "lee", "lo", "lyn", "mar", "mo", "na", "nie", "nix", "ra", "rin", "ro",
        "sey", "sie", "ta", "ton", "tu", "vy", "wick", "zy"]
ADJECTIVES = ["Amber", "Brave", "Breezy", "Bright", "Copper", "Crimson", "Dapper",
              "Dusty", "Fancy", "Flying", "Gentle", "Golden", "Happy", "Jolly",
              "Little", "Lucky", "Merry", "Midnight", "Misty", "Noble", "Old",
              "Prairie", "Quick", "Rusty", "Silver", "Sleepy", "Snowy", "Stormy",
              "Sunny", "Swift", "Velvet", "Wild", "Windy", "Young"]
NOUNS = ["Acorn", "Arrow", "Biscuit", "Blossom", "Bramble", "Breeze", "Button",
         "Clover", "Comet", "Cricket", "Daisy", "Dancer", "Drifter", "Ember",
         "Fable", "Feather", "Fern", "Flicker", "Hazel", "Hopper", "Juniper",
         "Lantern", "Maple", "Meadow", "Mittens", "Nugget", "Pebble", "Pepper",
         "Pickle", "Pudding", "Rambler", "Ripple", "River", "Rocket", "Saffron",
         "Sparrow", "Spark", "Sprout", "Thistle", "Thunder", "Toffee", "Trotter",
         "Tumble", "Waffle", "Whisper", "Willow"]
JOINED = ["brook", "dale", "field", "foot", "heart", "hoof", "mane", "wind", "star"]


def made_up_word(rng):
    return rng.choice(FIRST) + rng.choice(MIDDLE) + rng.choice(LAST)


def one_name(rng):
    kind = rng.randrange(10)
    if kind <= 2:
        return made_up_word(rng)
    if kind <= 4:
        return rng.choice(ADJECTIVES) + " " + rng.choice(NOUNS)
    if kind <= 6:
        return rng.choice(NOUNS) + rng.choice(JOINED)
    if kind == 7:
        return made_up_word(rng) + " " + rng.choice(NOUNS)
    if kind == 8:
        return rng.choice(ADJECTIVES) + " " + made_up_word(rng)
    return "Sir " + made_up_word(rng) if rng.randrange(2) else "Miss " + made_up_word(rng)


def main():
    rng = random.Random(20261214)
    names, seen = [], set()
    while len(names) < 1500:
        name = one_name(rng)
        if len(name) <= 18 and name not in seen:
            seen.add(name)
            names.append(name)
    with open("data/names.txt", "w", newline="") as out:
        out.write("".join(name + "\r\n" for name in names))


if __name__ == "__main__":
    main()
