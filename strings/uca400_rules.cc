// Tailoring rule texts of the 4.0.0/5.2.0 language collations.

#include "strings/uca400_rules.h"

const char icelandic[] =
    "& A < \\u00E1 <<< \\u00C1 & D < \\u00F0 <<< \\u00D0 & E < \\u00E9 <<< "
    "\\u00C9 & I < \\u00ED <<< \\u00CD & O < \\u00F3 <<< \\u00D3 & U < "
    "\\u00FA <<< \\u00DA & Y < \\u00FD <<< \\u00DD & Z < \\u00FE <<< "
    "\\u00DE < \\u00E6 <<< \\u00C6 << \\u00E4 <<< \\u00C4 < \\u00F6 <<< "
    "\\u00D6 << \\u00F8 <<< \\u00D8 < \\u00E5 <<< \\u00C5 ";

// Nine resets, each adding one primary letter with a tertiary variant.
const char latvian[] =
    "& C < \\u010D <<< \\u010C & G < \\u0123 <<< \\u0122 & I < \\u0079 <<< "
    "\\u0059 & K < \\u0137 <<< \\u0136 & L < \\u013C <<< \\u013B & N < "
    "\\u0146 <<< \\u0145 & R < \\u0157 <<< \\u0156 & S < \\u0161 <<< "
    "\\u0160 & Z < \\u017E <<< \\u017D ";

// Under A, two primary steps follow. Under S and T, a second item differs from the first only at
// the secondary level.
const char romanian[] =
    "& A < \\u0103 <<< \\u0102 < \\u00E2 <<< \\u00C2 & I < \\u00EE <<< "
    "\\u00CE & S < \\u0219 <<< \\u0218 << \\u015F <<< \\u015E & T < \\u021B "
    "<<< \\u021A << \\u0163 <<< \\u0162 ";

// Three resets, after C, S and Z, each adding one primary letter with a tertiary variant.
const char slovenian[] =
    "& C < \\u010D <<< \\u010C & S < \\u0161 <<< \\u0160 & Z < \\u017E <<< "
    "\\u017D ";

// Eight resets; under Z, two letters follow in primary steps.
const char polish[] =
    "& A < \\u0105 <<< \\u0104 & C < \\u0107 <<< \\u0106 & E < \\u0119 <<< "
    "\\u0118 & L < \\u0142 <<< \\u0141 & N < \\u0144 <<< \\u0143 & O < "
    "\\u00F3 <<< \\u00D3 & S < \\u015B <<< \\u015A & Z < \\u017A <<< "
    "\\u0179 < \\u017C <<< \\u017B";

const char estonian[] =
    "& S < \\u0161 <<< \\u0160 < \\u007A <<< \\u005A < \\u017E <<< \\u017D "
    "& W < \\u00F5 <<< \\u00D5 < \\u00E4 <<< \\u00C4 < \\u00F6 <<< \\u00D6 "
    "< \\u00FC <<< \\u00DC ";

// One reset: a single letter with its tertiary variant sorts as a letter of its own after N.
const char spanish[] =
    "& N < \\u00F1 <<< \\u00D1 ";

// The secondary step under Y keeps that item equal to Y at the primary level. After Z come three
// primary letters, the last two with secondary alternates.
const char swedish[] =
    "& Y << \\u00FC <<< \\u00DC & Z < \\u00E5 <<< \\u00C5 < \\u00E4 <<< "
    "\\u00C4 << \\u00E6 <<< \\u00C6 < \\u00F6 <<< \\u00D6 << \\u00F8 <<< "
    "\\u00D8";

const char turkish[] =
    "& C < \\u00E7 <<< \\u00C7 & G < \\u011F <<< \\u011E & H < \\u0131 <<< "
    "\\u0049 & O < \\u00F6 <<< \\u00D6 & S < \\u015F <<< \\u015E & U < "
    "\\u00FC <<< \\u00DC ";

// The literal "ch" is a contraction: a two-character sequence sorted as one letter after H, with
// cH, Ch and CH as tertiary variants.
const char czech[] =
    "& C < \\u010D <<< \\u010C & H < ch <<< cH <<< Ch <<< CH & R < "
    "\\u0159 <<< \\u0158 & S < \\u0161 <<< \\u0160 & Z < \\u017E <<< "
    "\\u017D";

// After Z come three primary letters with secondary alternates. The last one also takes the
// contraction aa, with Aa and AA as tertiary variants.
const char danish[] =
    "& Y << \\u00FC <<< \\u00DC << \\u0171 <<< \\u0170 & Z < \\u00E6 <<< "
    "\\u00C6 << \\u00E4 <<< \\u00C4 < \\u00F8 <<< \\u00D8 << \\u00F6 <<< "
    "\\u00D6 << \\u0151 <<< \\u0150 < \\u00E5 <<< \\u00C5 << aa <<< Aa <<< "
    "AA ";

// ch follows C only at the secondary level, so it sorts with C at the primary level, and y
// likewise sorts with I.
const char lithuanian[] =
    "&C << ch <<< Ch <<< CH < \\u010D <<< \\u010C &E << \\u0119 <<< "
    "\\u0118 << \\u0117 <<< \\u0116 &I << y <<< Y &S < \\u0161 <<< \\u0160 "
    "&Z < \\u017E <<< \\u017D ";

// ch is a contraction that sorts as a letter of its own after H, with Ch and CH as tertiary
// variants.
const char slovak[] =
    "&A < \\u00E4 <<< \\u00C4 &C < \\u010D <<< \\u010C &H < ch <<< Ch <<< "
    "CH &O < \\u00F4 <<< \\u00D4 &S < \\u0161 <<< \\u0160 &Z < \\u017E <<< "
    "\\u017D ";

// ch and ll are contractions that sort as letters of their own after C and L, besides the single
// tailored letter after N.
const char spanish2[] =
    "&C <  ch <<< Ch <<< CH&L <  ll <<< Ll <<< LL&N < \\u00F1 <<< "
    "\\u00D1";

const char roman[] =
    "& I << j <<< J & V << u <<< U ";

// Only primary steps appear, so every listed code point becomes a distinct letter, placed after
// its reset in the order written.
const char persian[] =
    "& \\u066D < \\u064E < \\uFE76 < \\uFE77 < \\u0650 < \\uFE7A < \\uFE7B < "
    "\\u064F < \\uFE78 < \\uFE79 < \\u064B < \\uFE70 < \\uFE71 < \\u064D < "
    "\\uFE74 < \\u064C < \\uFE72 & \\uFE7F < \\u0653 < \\u0654 < \\u0655 < "
    "\\u0670 & \\u0669 < \\u0622 < \\uFE81 < \\uFE82 < \\u0627 < \\uFE8D < "
    "\\uFE8E < \\u0671 < \\uFB50 < \\uFB51 < \\u0621 < \\u0623 < \\uFE83 < "
    "\\uFE84 < \\u0625 < \\uFE87 < \\uFE88 < \\u0624 < \\uFE85 < \\uFE86 < "
    "\\u0626 < \\uFE89 < \\uFE8A < \\uFE8B < \\uFE8C & \\u0628 < \\u067E & "
    "\\u062C < \\u0686 & \\u0632 < \\u0698 & \\u0642 < \\u06A9 < \\u06AF & "
    "\\u0648 < \\u0647 < \\u06C0 < \\u06C1 < \\u06BE < \\u0629 & \\uFE80 < "
    "\\uFB56 < \\uFB57 < \\uFB58 < \\uFB59 < \\uFB7A < \\uFB7B < \\uFB7C < "
    "\\uFB7D & \\uFEAE < \\uFB8A < \\uFB8B & \\uFED8 < \\uFB8E < \\uFB8F < "
    "\\uFB90 < \\uFB91 < \\uFB92 < \\uFB93 < \\uFB94 < \\uFB95 & \\uFEEE < "
    "\\uFEE9 < \\uFEEA < \\uFEEB < \\uFEEC < \\uFE93 < \\uFE94 ";

// Six resets, after C, G, H, J, S and U, each adding one primary letter with a tertiary variant.
const char esperanto[] =
    "&C < \\u0109 <<< \\u0108 &G < \\u011D <<< \\u011C &H < \\u0125 <<< "
    "\\u0124 &J < \\u0135 <<< \\u0134 &S < \\u015D <<< \\u015C &U < \\u016D "
    "<<< \\u016C ";

// Under O and U, one primary letter is followed by a secondary alternate, each with a tertiary
// variant.
const char hungarian[] =
    "&O < \\u00F6 <<< \\u00D6 << \\u0151 <<< \\u0150&U < \\u00FC <<< "
    "\\u00DC << \\u0171 <<< \\u0170";

// A single reset with one long chain of primary steps, which fixes the order of every listed code
// point after the first.
const char sinhala[] =
    "& \\u0D96 < \\u0D82 < \\u0D83 < \\u0D9A < \\u0D9B < \\u0D9C < \\u0D9D < "
    "\\u0D9E < \\u0D9F < \\u0DA0 < \\u0DA1 < \\u0DA2 < \\u0DA3 < \\u0DA4 < "
    "\\u0DA5 < \\u0DA6 < \\u0DA7 < \\u0DA8 < \\u0DA9 < \\u0DAA < \\u0DAB < "
    "\\u0DAC < \\u0DAD < \\u0DAE < \\u0DAF < \\u0DB0 < \\u0DB1 < \\u0DB3 < "
    "\\u0DB4 < \\u0DB5 < \\u0DB6 < \\u0DB7 < \\u0DB8 < \\u0DB9 < \\u0DBA < "
    "\\u0DBB < \\u0DBD < \\u0DC0 < \\u0DC1 < \\u0DC2 < \\u0DC3 < \\u0DC4 < "
    "\\u0DC5 < \\u0DC6 < \\u0DCA < \\u0DCF < \\u0DD0 < \\u0DD1 < \\u0DD2 < "
    "\\u0DD3 < \\u0DD4 < \\u0DD6 < \\u0DD8 < \\u0DD9 < \\u0DDA < \\u0DDB < "
    "\\u0DDC < \\u0DDD < \\u0DDE < \\u0DDF < \\u0DF2 < \\u0DF3 ";

// The resets are two-letter sequences (AE, OE, UE). The added items equal those sequences at the
// primary level and differ only at the secondary and tertiary levels.
const char german2[] =
    "&AE << \\u00E6 <<< \\u00C6 << \\u00E4 <<< \\u00C4 &OE << \\u0153 <<< "
    "\\u0152 << \\u00F6 <<< \\u00D6 &UE << \\u00FC <<< \\u00DC ";

const char croatian[] =
    "& C < \\u010D <<< \\u010C < \\u0107 <<< \\u0106 & D < d\\u017E <<< "
    "\\u01C6 <<< D\\u017E <<< \\u01C5 <<< D\\u017D <<< \\u01C4 < \\u0111 "
    "<<< \\u0110 & L < lj <<< \\u01C9 <<< Lj <<< \\u01C8 <<< LJ <<< "
    "\\u01C7 & N < nj <<< \\u01CC <<< Nj <<< \\u01CB <<< NJ <<< \\u01CA & "
    "S < \\u0161 <<< \\u0160 & Z < \\u017E <<< \\u017D ";

// Under most resets, secondary steps add items that stay equal at the primary level. Each less
// frequent primary step starts a new letter with its own secondary chain.
const char vietnamese[] =
    "& A << \\u00E0 <<< \\u00C0 << \\u1EA3 <<< \\u1EA2 << \\u00E3 <<< "
    "\\u00C3 << \\u00E1 <<< \\u00C1 << \\u1EA1 <<< \\u1EA0 < \\u0103 <<< "
    "\\u0102 << \\u1EB1 <<< \\u1EB0 << \\u1EB3 <<< \\u1EB2 << \\u1EB5 <<< "
    "\\u1EB4 << \\u1EAF <<< \\u1EAE << \\u1EB7 <<< \\u1EB6 < \\u00E2 <<< "
    "\\u00C2 << \\u1EA7 <<< \\u1EA6 << \\u1EA9 <<< \\u1EA8 << \\u1EAB <<< "
    "\\u1EAA << \\u1EA5 <<< \\u1EA4 << \\u1EAD <<< \\u1EAC & D < \\u0111 "
    "<<< \\u0110 & E << \\u00E8 <<< \\u00C8 << \\u1EBB <<< \\u1EBA << "
    "\\u1EBD <<< \\u1EBC << \\u00E9 <<< \\u00C9 << \\u1EB9 <<< \\u1EB8 < "
    "\\u00EA <<< \\u00CA << \\u1EC1 <<< \\u1EC0 << \\u1EC3 <<< \\u1EC2 << "
    "\\u1EC5 <<< \\u1EC4 << \\u1EBF <<< \\u1EBE << \\u1EC7 <<< \\u1EC6 & I "
    "<< \\u00EC <<< \\u00CC << \\u1EC9 <<< \\u1EC8 << \\u0129 <<< \\u0128 "
    "<< \\u00ED <<< \\u00CD << \\u1ECB <<< \\u1ECA & O << \\u00F2 <<< "
    "\\u00D2 << \\u1ECF <<< \\u1ECE << \\u00F5 <<< \\u00D5 << \\u00F3 <<< "
    "\\u00D3 << \\u1ECD <<< \\u1ECC < \\u00F4 <<< \\u00D4 << \\u1ED3 <<< "
    "\\u1ED2 << \\u1ED5 <<< \\u1ED4 << \\u1ED7 <<< \\u1ED6 << \\u1ED1 <<< "
    "\\u1ED0 << \\u1ED9 <<< \\u1ED8 < \\u01A1 <<< \\u01A0 << \\u1EDD <<< "
    "\\u1EDC << \\u1EDF <<< \\u1EDE << \\u1EE1 <<< \\u1EE0 << \\u1EDB <<< "
    "\\u1EDA << \\u1EE3 <<< \\u1EE2 & U << \\u00F9 <<< \\u00D9 << \\u1EE7 "
    "<<< \\u1EE6 << \\u0169 <<< \\u0168 << \\u00FA <<< \\u00DA << \\u1EE5 "
    "<<< \\u1EE4 < \\u01B0 <<< \\u01AF << \\u1EEB <<< \\u1EEA << \\u1EED "
    "<<< \\u1EEC << \\u1EEF <<< \\u1EEE << \\u1EE9 <<< \\u1EE8 << \\u1EF1 "
    "<<< \\u1EF0 & Y << \\u1EF3 <<< \\u1EF2 << \\u1EF7 <<< \\u1EF6 << "
    "\\u1EF9 <<< \\u1EF8 << \\u00FD <<< \\u00DD << \\u1EF5 <<< \\u1EF4 ";
