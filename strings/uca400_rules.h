/*
 * Declares as extern arrays the tailoring rule texts defined in uca400_rules.cc, so that other
 * files can refer to them. Each one is a null-terminated string in the same reset-and-relation
 * rule syntax.
 */
#ifndef STRINGS_UCA400_RULES_H
#define STRINGS_UCA400_RULES_H

// Rule texts of the language collations over the 4.0.0 table.

extern const char icelandic[];
extern const char latvian[];
extern const char romanian[];
extern const char slovenian[];
extern const char polish[];
extern const char estonian[];
extern const char spanish[];
extern const char swedish[];
extern const char turkish[];
extern const char czech[];
extern const char danish[];
extern const char lithuanian[];
extern const char slovak[];
extern const char spanish2[];
extern const char roman[];
extern const char persian[];
extern const char esperanto[];
extern const char hungarian[];
extern const char sinhala[];
extern const char german2[];
extern const char croatian[];
extern const char vietnamese[];

#endif  // STRINGS_UCA400_RULES_H
