"""The program's pictures, one module each."""
