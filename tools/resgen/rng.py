"""A small pseudo-random generator of our own (xorshift32), so textures repeat exactly."""


class Random:
    def __init__(self, state):
        self.state = state & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        """An integer in 0 .. n-1."""
        return self.next() % n

    def unit(self):
        """A float in [0, 1)."""
        return self.next() / 4294967296.0

    def bell(self):
        """A value in (-1, 1), more often near 0: the mean of three uniform draws, rescaled."""
        return (self.unit() + self.unit() + self.unit()) / 1.5 - 1.0
