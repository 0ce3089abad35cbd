"""A skeletal figure from layered drawings: each layer (one slot on one bone)
drawn alone on a canvas of the figure's size, cut to what shows of it and
packed beside the others into one picture, with the atlas side that names
the pieces and the skeleton whose region attachments show them.

Points are given in the drawing's pixels (row 0 at the top); the skeleton's
space is those pixels times `scale`, y up, with `origin` as its (0, 0), so a
window that puts the skeleton's origin at a spot puts that pixel there."""
import json


def opaque_box(c):
    """The smallest box (x0, y0, x1, y1) holding every pixel that shows."""
    xs, ys = [], []
    for y in range(c.h):
        row = y * c.w * 4
        for x in range(c.w):
            if c.px[row + x * 4 + 3] > 0:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def cut(c, box):
    x0, y0, x1, y1 = box
    out = type(c)(x1 - x0, y1 - y0)
    for y in range(y0, y1):
        out.px[(y - y0) * out.w * 4:(y - y0 + 1) * out.w * 4] = c.px[(y * c.w + x0) * 4:(y * c.w + x1) * 4]
    return out


class Scaled:
    """A canvas drawn on in the still picture's coordinates at k times its pixels."""

    def __init__(self, canvas, k, dx=0):
        self.c, self.k, self.dx = canvas, k, dx

    def _p(self, x, y):
        return ((x + self.dx) * self.k, y * self.k)

    def shape(self, inside, colour):
        k, dx = self.k, self.dx
        self.c.shape(lambda px, py: inside(px / k - dx, py / k), colour)

    def rect(self, x, y, w, h, colour):
        x0, y0 = self._p(x, y)
        self.c.rect(int(x0), int(y0), int(w * self.k), int(h * self.k), colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        x, y = self._p(cx, cy)
        self.c.ellipse(x, y, rx * self.k, ry * self.k, colour)

    def polygon(self, points, colour):
        self.c.polygon([self._p(x, y) for x, y in points], colour)


class Figure:
    def __init__(self, size, origin, scale):
        self.size, self.origin, self.scale = size, origin, scale

    def point(self, x, y):
        """A pixel of the drawing in the skeleton's space."""
        return [round(self.scale * (x - self.origin[0]), 2), round(self.scale * (self.origin[1] - y), 2)]

    def files(self, name, layers, joints, animations):
        """(picture, atlas side, skeleton) of the figure.

        layers: [(part, bone, canvas)] in drawing order; joints: {bone:
        (parent or None, (x, y) pixel)} with parents first; animations:
        {name: {"duration": s, "bones": {bone: {"rotate"/"translate"/"scale":
        [keys]}}}} with translations in skeleton units."""
        at = {bone: self.point(*pixel) for bone, (_parent, pixel) in joints.items()}
        boxes = [opaque_box(canvas) for _, _, canvas in layers]
        gap = 2
        width = sum(b[2] - b[0] for b in boxes) + gap * (len(boxes) - 1)
        height = max(b[3] - b[1] for b in boxes)
        sheet = type(layers[0][2])(width, height)
        sprites, attachments = [], {}
        x = 0
        for (part, bone, canvas), box in zip(layers, boxes):
            piece = cut(canvas, box)
            sheet.paste(piece, x, 0)
            # Atlas rects count from the picture's bottom-left corner.
            sprites.append({"name": f"{name}_{part}", "rect": [x, height - piece.h, piece.w, piece.h]})
            centre = self.point((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
            attachments[part] = {part: {"path": f"{name}_{part}", "x": round(centre[0] - at[bone][0], 2),
                                        "y": round(centre[1] - at[bone][1], 2),
                                        "width": round(self.scale * piece.w, 2),
                                        "height": round(self.scale * piece.h, 2)}}
            x += piece.w + gap
        bones = []
        for bone, (parent, _pixel) in joints.items():
            record = {"name": bone}
            if parent:
                record["parent"] = parent
                record["x"], record["y"] = round(at[bone][0] - at[parent][0], 2), round(at[bone][1] - at[parent][1], 2)
            else:
                record["x"], record["y"] = at[bone]
            bones.append(record)
        skeleton = {
            "skeleton": {"width": round(self.scale * self.size[0], 2), "height": round(self.scale * self.size[1], 2)},
            "bones": bones,
            "slots": [{"name": part, "bone": bone, "attachment": part} for part, bone, _ in layers],
            "skins": [{"name": "default", "attachments": attachments}],
            "animations": animations,
        }
        side = {"width": width, "height": height, "sprites": sprites}
        return sheet, side, skeleton


def folder_files(folder, file_stem, skeleton_stem, made):
    """The picture, its atlas side and the skeleton data in the skeleton's
    folder: (sheet, side, skeleton) as Figure.files gives them."""
    sheet, side, skeleton = made
    return {folder / f"{file_stem}.png": sheet.png(),
            folder / f"{file_stem}.atlas.json": (json.dumps(side, indent=2) + "\n").encode(),
            folder / f"{skeleton_stem}_SkeletonData.asset": (json.dumps(skeleton, indent=1) + "\n").encode()}


def keys(values, period):
    """Evenly spaced keys over one period, the first value again at its end."""
    step = period / len(values)
    out = [{"time": round(i * step, 3), **value} for i, value in enumerate(values)]
    out.append({"time": period, **values[0]})
    return out


def rotate(angles, period):
    return keys([{"value": a} for a in angles], period)


def translate(points, period):
    return keys([{"x": x, "y": y} for x, y in points], period)


def scale(factors, period):
    return keys([{"x": x, "y": y} for x, y in factors], period)
