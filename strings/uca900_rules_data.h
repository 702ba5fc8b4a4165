/*
 * Declares each language collation's tailoring text as an extern char array of unstated bound,
 * defined in the generated data files named below.
 */
#ifndef STRINGS_UCA900_RULES_DATA_H
#define STRINGS_UCA900_RULES_DATA_H

// Tailoring texts of the UCA 9.0.0 language collations (CLDR 30 rules,
// generated: strings/uca900_rules_data.cc, uca900_ja_rules_data.cc,
// uca900_zh_rules_data.cc).

extern const char de_pb_cldr_30[];
// Arrays of unknown bound: sizeof cannot give a text's length here, so readers must find its end
// from the contents.
extern const char is_cldr_30[];
extern const char lv_cldr_30[];
extern const char ro_cldr_30[];
extern const char sl_cldr_30[];
extern const char pl_cldr_30[];
extern const char et_cldr_30[];
extern const char sv_cldr_30[];
extern const char tr_cldr_30[];
extern const char cs_cldr_30[];
extern const char da_cldr_30[];
extern const char lt_cldr_30[];
extern const char sk_cldr_30[];
extern const char es_trad_cldr_30[];
extern const char hu_cldr_30[];
extern const char hr_cldr_30[];
extern const char vi_cldr_30[];
extern const char ja_cldr_30[];
extern const char zh_cldr_30[];

#endif  // STRINGS_UCA900_RULES_DATA_H
