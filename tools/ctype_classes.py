"""Character-class bits of the one-byte ctype tables and the classes of
ASCII, shared by the table generators of the multi-byte and Unicode sets."""

U, L, NMR, SPC, PNT, CTR, B, X = 1, 2, 4, 8, 16, 32, 64, 128


def ascii_class(b):
    """Class bits of an ASCII byte (0-127)."""
    c = chr(b)
    if c == ' ':
        return SPC | B
    if c in '\t\n\v\f\r':
        return SPC | CTR
    if b < 0x20 or b == 0x7F:
        return CTR
    if c.isdigit():
        return NMR | X
    if 'A' <= c <= 'Z':
        return U | (X if c <= 'F' else 0)
    if 'a' <= c <= 'z':
        return L | (X if c <= 'f' else 0)
    return PNT
