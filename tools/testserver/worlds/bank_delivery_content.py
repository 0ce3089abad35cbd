"""The purchase-complete window: its body template (the body lays out its own
title, layer and row of items) and its texts."""
import json
from pathlib import Path

import adventure_bundles_content

DELIVERY_TEXTS = {
    "DELAYED_PAYMENT_COMPLETE_WINDOW_TITLE": "Purchase complete!",
    "DELAYED_PAYMENT_COMPLETE_WINDOW_TEXT": "Thank you! Your items are on their way.",
}

DELIVERY_TEMPLATE = {
    "name": "DelayedPaymentCompletePrefabUI",
    "components": ["RectTransform", "DelayedPaymentCompletePrefabUI"],
    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [1240, 860]},
}


def add_bank_delivery_world(locale: dict):
    """The window's texts."""
    for key, text in DELIVERY_TEXTS.items():
        locale.setdefault(key, text)


def bank_delivery_files(src: Path):
    """The body template, in the farm's icons bundle and in every island's
    main bundle: the island's scene has the farm's bundles unloaded, and
    loads the same body from its own."""
    body = (json.dumps(DELIVERY_TEMPLATE, indent=2) + "\n").encode()
    out = {src / "farm_icons/Prefabs/DelayedPaymentCompletePrefabUI.prefab": body}
    for island in adventure_bundles_content.ISLANDS:
        out[src / adventure_bundles_content.main_sname(island) / "Prefabs/DelayedPaymentCompletePrefabUI.prefab"] = body
    return out
