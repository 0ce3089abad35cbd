#pragma once

namespace engine {

// The values a flat-colour interface takes from a template, read by
// ObjectTemplateBuilder once a node's components are in place:
//
//   "rect":   {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//              "sizeDelta": [w, h], "anchoredPosition": [x, y], "localScale": [x, y]}
//   "image":  {"color": [r, g, b(, a)], "raycastTarget": bool, "preserveAspect": bool}
//   "text":   {"text": "...", "fontSize": n, "color": [r, g, b(, a)],
//              "alignment": "MiddleCenter", "raycastTarget": bool,
//              "horizontalOverflow": "Wrap" | "Overflow",
//              "verticalOverflow": "Truncate" | "Overflow", "resizeTextMaxSize": n}
//   "button": {"interactable": bool}
//   "place":  {"position": [x, y] or [x, y, z]}, the object's local position
//   "canvasParticles": {"rate": n, "duration": s, "loop": bool, "lifetime": s,
//              "playOnAwake": bool, "maxParticles": n, "velocity": [x, y],
//              "spread": degrees, "speedJitter": 0..1, "startSize": n,
//              "endSize": n, "startColor": [r, g, b(, a)], "endColor": [...]}
//
// A block for a component the node lacks is reported and left out, as is a
// value of the wrong type; the component keeps what it had.
class UITemplateProperties {
public:
    // Registers the readers with the builder; again is harmless.
    static void Register();
};

}  // namespace engine
