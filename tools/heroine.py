"""The heroine's own look, shared by every picture of her: the roster's portrait and scene figure
(tools/roster/painter.py) and the walking frames (tools/maps/art.py).

Dusk and lanterns: hair of the deep indigo sky after sunset, a jacket of the evening blue, a violet
skirt, an amber sash, and in her hair a small paper lantern on a pin, lit warm. Her silhouette: long
hair with one lock tied over the left shoulder by an amber cord.
"""
HAIR = (44, 38, 72)          # the sky an hour after sunset
HAIR_SHINE = (92, 84, 150)
JACKET = (52, 60, 128)       # evening blue
SKIRT = (104, 66, 132)       # dusk violet
SASH = (236, 168, 70)        # amber: the cord, the sash, the lantern's frame
LANTERN = (246, 132, 52)     # the paper of the lantern
GLOW = (255, 224, 150)       # its light
EYES = (150, 92, 40)         # warm brown, lamplit
