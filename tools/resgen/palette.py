"""Palettes of their own for 8-bit pictures."""


def _median_cut(colours, counts, boxes_wanted):
    """Split the colour set into boxes along the widest component; each box becomes one colour."""
    boxes = [sorted(colours)]
    while len(boxes) < boxes_wanted:
        splittable = [b for b in boxes if len(b) > 1]
        if not splittable:
            break

        def spread(box):
            return max(max(c[k] for c in box) - min(c[k] for c in box) for k in range(3))

        box = max(splittable, key=lambda b: (spread(b), len(b), b[0]))
        boxes.remove(box)
        axis = max(range(3), key=lambda k: (max(c[k] for c in box) - min(c[k] for c in box), -k))
        box.sort(key=lambda c: (c[axis], c))
        total = sum(counts[c] for c in box)
        running, cut = 0, 1
        for i, c in enumerate(box[:-1]):
            running += counts[c]
            if running * 2 >= total:
                cut = i + 1
                break
        boxes.extend([box[:cut], box[cut:]])
    mapping = {}
    for box in boxes:
        weight = sum(counts[c] for c in box)
        mean = tuple(int(sum(c[k] * counts[c] for c in box) / weight + 0.5) for k in range(3))
        for c in box:
            mapping[c] = mean
    return mapping


def indexed(pixels, keep=()):
    """A palette of at most 256 colours and the pixels' indices into it.

    Colours in keep are stored exactly; the rest are reduced by median cut when there are too
    many. The palette is sorted, so the same picture always gives the same bytes.
    """
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    kept = [c for c in keep if c in counts]
    others = [c for c in counts if c not in kept]
    mapping = {c: c for c in kept}
    if len(kept) + len(others) <= 256:
        mapping.update({c: c for c in others})
    else:
        mapping.update(_median_cut(others, counts, 256 - len(kept)))
    palette = sorted(set(mapping.values()))
    position = {c: i for i, c in enumerate(palette)}
    return palette, [position[mapping[p]] for p in pixels]
