from gta.keys import Keys
from gta.player import Player as Player

player: Player
time_ms: int
frame: int

def is_key_down(key: Keys | int) -> bool: ...
