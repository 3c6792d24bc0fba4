"""The menu entry as the install and package tests read it."""


def desktop_entry(path):
    """The keys of the [Desktop Entry] group, and the window action's Exec as
    "window Exec"."""
    entry, group = {}, None
    with open(path, "rb") as f:
        text = f.read().decode()
    for line in text.splitlines():
        if line.startswith("["):
            group = line
        elif "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            if group == "[Desktop Entry]":
                entry[key] = value
            elif group == "[Desktop Action window]":
                entry["window " + key] = value
    return entry
