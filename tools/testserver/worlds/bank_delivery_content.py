"""The purchase-complete window: its body template (the body lays out its own
title, layer and row of items) and its texts."""
import json
from pathlib import Path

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
    """The body template, in the bundle the window loads it from."""
    return {src / "farm_icons/Prefabs/DelayedPaymentCompletePrefabUI.prefab":
            (json.dumps(DELIVERY_TEMPLATE, indent=2) + "\n").encode()}
