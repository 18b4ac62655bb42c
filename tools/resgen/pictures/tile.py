"""The background tile: a seamless texture of short horizontal streaks in a pale blue-grey."""

from ..rng import Random

SIZE = 32
LEVELS = 32
LOW = (0xCC, 0xCF, 0xDE)
HIGH = (0xE0, 0xE0, 0xEF)
MEAN = (0xD5, 0xD8, 0xE7)


def _streak_field(rng):
    """Brightness per pixel: every row is a ring of streaks 2 to 6 pixels long, so the tile's
    left and right edges meet like any two neighbouring columns."""
    field = []
    for _ in range(SIZE):
        row = [0.0] * SIZE
        start, covered = rng.below(SIZE), 0
        while covered < SIZE:
            length = min(2 + rng.below(5), SIZE - covered)
            value = rng.bell()
            for i in range(length):
                row[(start + covered + i) % SIZE] = value
            covered += length
        field.append(row)
    # A light smoothing on the torus softens the streak ends and ties each row to its
    # neighbours, without creating an edge anywhere.
    smooth = []
    for y in range(SIZE):
        smooth.append([
            0.46 * field[y][x] + 0.17 * (field[y][x - 1] + field[y][(x + 1) % SIZE]) +
            0.10 * (field[y - 1][x] + field[(y + 1) % SIZE][x]) for x in range(SIZE)
        ])
    # Every row and every column gets the same mean brightness, so that no band shows when the
    # tile is repeated over the window.
    for row in smooth:
        mean = sum(row) / SIZE
        row[:] = [v - mean for v in row]
    for x in range(SIZE):
        mean = sum(row[x] for row in smooth) / SIZE
        for row in smooth:
            row[x] -= mean
    return smooth


def _level_weights():
    """How many pixels get each brightness level: most near the middle, a few at the ends."""
    raw = [(k + 2) * (LEVELS + 1 - k) for k in range(LEVELS)]
    total = sum(raw)
    counts = [max(4, int(SIZE * SIZE * w / total)) for w in raw]
    k = 0
    while sum(counts) != SIZE * SIZE:
        step = 1 if sum(counts) < SIZE * SIZE else -1
        counts[LEVELS // 2 + (k % 8) - 4] += step
        k += 1
    return counts


def _channel_values(channel, counts):
    """The level values of one component: from its low to its high end along a power curve whose
    exponent makes the pixels' mean come out right."""
    lo, hi, target = LOW[channel], HIGH[channel], MEAN[channel]

    def values(exponent):
        return [int(lo + (hi - lo) * (k / (LEVELS - 1)) ** exponent + 0.5) for k in range(LEVELS)]

    def mean(exponent):
        return sum(v * n for v, n in zip(values(exponent), counts)) / (SIZE * SIZE)

    low_e, high_e = 0.2, 5.0
    for _ in range(60):
        mid = (low_e + high_e) / 2
        if mean(mid) > target:
            low_e = mid
        else:
            high_e = mid
    return values((low_e + high_e) / 2)


def _colours(counts):
    reds, greens, blues = (_channel_values(c, counts) for c in range(3))
    colours = []
    for k in range(LEVELS):
        colour = (reds[k], greens[k], blues[k])
        # Two levels may round to the same colour; nudge blue within its range to keep 32.
        step = 1
        while colour in colours:
            b = blues[k] + step
            if LOW[2] <= b <= HIGH[2]:
                colour = (reds[k], greens[k], b)
            step = -step if step > 0 else -step + 1
        colours.append(colour)
    return colours


def draw():
    """The tile as (palette, indices): 32 x 32 pixels, each an index of one of 32 colours."""
    field = _streak_field(Random(0x5EA5C0DE))
    order = sorted(range(SIZE * SIZE), key=lambda i: (field[i // SIZE][i % SIZE], i))
    counts = _level_weights()
    levels = [0] * (SIZE * SIZE)
    position = 0
    for level, n in enumerate(counts):
        for i in order[position:position + n]:
            levels[i] = level
        position += n
    colours = _colours(counts)
    return colours, _rotated_to_calmest_seam(colours, levels)


def _rotated_to_calmest_seam(colours, levels):
    """The texture is a torus, so any row and column may be the tile's first; choose those that
    differ least from the row (column) before them, so the tile's edges are its calmest joins."""

    def distance(i, j):
        return sum(abs(a - b) for a, b in zip(colours[levels[i]], colours[levels[j]]))

    def step(k, columns):
        """The difference between row (column) k and the one before it, on the torus."""
        before = (k - 1) % SIZE
        if columns:
            return sum(distance(y * SIZE + before, y * SIZE + k) for y in range(SIZE))
        return sum(distance(before * SIZE + x, k * SIZE + x) for x in range(SIZE))

    first_row = min(range(SIZE), key=lambda y: (step(y, False), y))
    first_column = min(range(SIZE), key=lambda x: (step(x, True), x))
    return [levels[((y + first_row) % SIZE) * SIZE + (x + first_column) % SIZE]
            for y in range(SIZE) for x in range(SIZE)]
