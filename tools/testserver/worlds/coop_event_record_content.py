"""The co-op event record's own texts in the default world: the greeting
the event tutorial shows when a new event starts."""

RECORD_TEXTS = {
    "COOP_EVENT_GREETINGS_WINDOW_INTRO_TEXT":
        "A new co-op race has begun! Take tasks from your co-op's board, earn points together "
        "and sail past the other co-ops of your league.",
}


def add_record_texts(locale: dict):
    """Adds the record's texts to the locale, keeping any already there."""
    for key, text in RECORD_TEXTS.items():
        locale.setdefault(key, text)
