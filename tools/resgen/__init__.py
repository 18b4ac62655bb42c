"""Drawing and file writing for the program's pictures (see tools/make_resources.py)."""
