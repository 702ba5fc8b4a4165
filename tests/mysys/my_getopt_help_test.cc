/*
 * Tests the text that my_print_help and my_print_variables write for a table of my_option rows.
 * Each test builds a small table with row(), ends it with end_row(), captures what the printer
 * writes to stdout or to a memory stream, and compares the whole string. The expected strings fix
 * the layout. Help comments start in column 22 and wrap at 57 characters. The variables listing
 * puts values in column 41 when a 40-character name is present, and in column 34 for a table whose
 * only name is one letter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "my_getopt.h"

namespace {

// Fills only the fields the printers read. The maximum-value pointer, the two limits, the block
// size and the remaining pointers are left null or zero, so no row built here has bounds.
my_option row(const char *name, int id, const char *comment, void *value,
              ulonglong var_type, get_opt_arg_type arg_type,
              longlong def_value = 0, TYPELIB *typelib = nullptr) {
  return my_option{name,     id,       comment,   value, nullptr,
                   typelib,  var_type, arg_type,  def_value, 0,
                   0,        nullptr,  0,         nullptr};
}

// Every table handed to a printer ends with this row, whose name is null.
my_option end_row() {
  return row(nullptr, 0, nullptr, nullptr, 0, NO_ARG);
}

// Works on a copy, so the caller's rows stay unterminated and can be reused. The result is exactly
// what my_print_help wrote to stdout for the one terminated table.
std::string help_of(const std::vector<my_option> &rows) {
  std::vector<my_option> table = rows;
  table.push_back(end_row());
  testing::internal::CaptureStdout();
  my_print_help(table.data());
  return testing::internal::GetCapturedStdout();
}

// Column where a help comment begins, and where each wrapped or moved comment line continues.
const std::string indent(22, ' ');

// Each case prints a one-row table. The marks checked are "=#" for a required number, "=name" for
// a required string or enumeration, and brackets around either for an optional argument. Booleans
// and no-argument rows get no mark. Underscores are printed as dashes. A boolean that defaults to
// on gets an extra line naming its --skip- form.
TEST(PrintHelpTest, ColumnsAndArgumentMarks) {
  ulonglong number = 0;
  char *text = nullptr;
  bool flag = false;
  struct Case {
    my_option option;
    std::string expected;
  };
  // Width trace: "  --" is 4 characters, "exactly-fifteen" is 15 and "=#" is 2, giving 21, and the
  // separating space reaches column 22. "sixteen-letters1" makes it 22 before the space, so the
  // comment moves to a new line. A null comment and an empty comment both leave just the name and
  // one trailing space. A row with an empty name prints only "-q", padded by 18 spaces to column
  // 22.
  const Case cases[] = {
      // Ends exactly at column 22: the comment follows directly.
      {row("exactly-fifteen", 0, "Comment.", &number, VT_ULL, REQUIRED_ARG),
       "  --exactly-fifteen=# Comment.\n"},
      // One column more: the comment moves to the next line.
      {row("sixteen-letters1", 0, "Comment.", &number, VT_ULL, REQUIRED_ARG),
       "  --sixteen-letters1=# \n" + indent + "Comment.\n"},
      {row("a-very-long-option-name", 0, nullptr, nullptr, VT_NO_ARG, NO_ARG),
       "  --a-very-long-option-name \n"},
      {row("a-very-long-option-name", 0, "", nullptr, VT_NO_ARG, NO_ARG),
       "  --a-very-long-option-name \n"},
      {row("", 'q', "Quiet.", nullptr, VT_NO_ARG, NO_ARG),
       "  -q" + std::string(18, ' ') + "Quiet.\n"},
      {row("opt", 'x', "Optional.", &text, VT_STR, OPT_ARG),
       "  -x, --opt[=name]    Optional.\n"},
      {row("lvl", 0, "Level.", &number, VT_ULL, OPT_ARG),
       "  --lvl[=#]           Level.\n"},
      {row("mode", 'm', "Mode.", &number, VT_ENUM, REQUIRED_ARG),
       "  -m, --mode=name     Mode.\n"},
      {row("under_score", 0, "U.", &flag, VT_BOOL, NO_ARG),
       "  --under-score       U.\n"},
      {row("big_flag", 'B', "Big.", &flag, VT_BOOL, NO_ARG, 1),
       "  -B, --big-flag      Big.\n" + indent +
           "(Defaults to on; use --skip-big-flag to disable.)\n"},
      // A boolean shows no argument mark even when it takes one.
      {row("bool-arg", 0, "B.", &flag, VT_BOOL, OPT_ARG),
       "  --bool-arg          B.\n"},
  };
  // The failure label is the row name, which is empty for the "-q" case.
  for (const Case &c : cases)
    EXPECT_EQ(help_of({c.option}), c.expected) << c.option.name;
}

// Every comment here sits after "  --w " plus 16 spaces, which is column 22. c57 is exactly 57
// characters and stays on one line. c58 has its only space before the 58th character, so the 29
// b's move to a new line. In space_at_58 the space itself is the 58th character: the break happens
// there and the space is dropped.
TEST(PrintHelpTest, WrapsCommentsAt57Characters) {
  const std::string a28(28, 'a');
  const std::string b28(28, 'b');
  const std::string b29(29, 'b');
  const std::string c57 = a28 + " " + b28;
  const std::string c58 = a28 + " " + b29;
  const std::string space_at_58 = std::string(57, 'c') + " tail";
  // Breaks at the last space that keeps a line within 57 characters. The first line is 55
  // characters, and adding " twelve" would make it 62.
  const std::string several =
      "one two three four five six seven eight nine ten eleven twelve "
      "thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty "
      "twenty-one twenty-two";
  struct Case {
    std::string comment;
    std::string expected_text;
  };
  const Case cases[] = {
      {c57, c57},
      {c58, a28 + "\n" + indent + b29},
      {space_at_58, std::string(57, 'c') + "\n" + indent + "tail"},
      {several,
       "one two three four five six seven eight nine ten eleven\n" + indent +
           "twelve thirteen fourteen fifteen sixteen seventeen\n" + indent +
           "eighteen nineteen twenty twenty-one twenty-two"},
  };
  for (const Case &c : cases) {
    std::string out = help_of(
        {row("w", 0, c.comment.c_str(), nullptr, VT_NO_ARG, NO_ARG)});
    // The name "w" is one letter, so the fixed prefix needs 16 spaces of padding to reach column
    // 22.
    EXPECT_EQ(out, "  --w " + std::string(16, ' ') + c.expected_text + "\n");
  }
}

// The expected output records several rules. A row with a null value ("skipped") is left out, and
// underscores print as dashes. An enumeration prints the name at its index (2 gives "c"), or "?"
// past the list. A set prints the names of its bits: 5 is bits 0 and 2, giving "a,c"; 9 is bits 0
// and 3, and only bit 0 has a name, giving "a,". A flag set prints name=on/off pairs from its
// list. Null strings and no-argument rows print "(No default value)".
TEST(PrintVariablesTest, NameColumnAndValues) {
  const char *words[] = {"a", "b", "c", nullptr};
  // Three names in the list. The list also ends with a null pointer.
  TYPELIB lib = {3, "abc", words, nullptr};
  const char *flag_words[] = {"x", "y", "default", nullptr};
  TYPELIB flags = {3, "xy", flag_words, nullptr};
  bool yes = true, no = false;
  int i = -5;
  uint u = 7;
  longlong ll = -9000000000LL;
  ulonglong ull = 18446744073709551615ULL;
  char *none = nullptr;
  char text[] = "/tmp";
  char *some = text;
  ulonglong enum_value = 2, enum_bad = 9, set_zero = 0, set_ac = 5,
            set_beyond = 9, flags_1 = 1, flags_2 = 2, flags_0 = 0;
  double d = 0.25;
  int dummy = 0;
  const char *forty = "a-forty-character-long-option-name-abcde";
  // A 40-character name makes line() pad with exactly one space, to column 41.
  ASSERT_EQ(std::string(forty).size(), 40u);

  std::vector<my_option> table = {
      row("skipped", 0, "No variable.", nullptr, VT_BOOL, NO_ARG),
      row("yes_flag", 0, "", &yes, VT_BOOL, NO_ARG),
      row("no-flag", 0, "", &no, VT_BOOL, NO_ARG),
      row("int", 0, "", &i, VT_INT, REQUIRED_ARG),
      row("uint", 0, "", &u, VT_UINT, REQUIRED_ARG),
      row("ll", 0, "", &ll, VT_LL, REQUIRED_ARG),
      row("ull", 0, "", &ull, VT_ULL, REQUIRED_ARG),
      row("none", 0, "", &none, VT_STR, REQUIRED_ARG),
      row("some", 0, "", &some, VT_STR_ALLOC, REQUIRED_ARG),
      row("enum", 0, "", &enum_value, VT_ENUM, REQUIRED_ARG, 0, &lib),
      row("enum-bad", 0, "", &enum_bad, VT_ENUM, REQUIRED_ARG, 0, &lib),
      row("set-zero", 0, "", &set_zero, VT_SET, REQUIRED_ARG, 0, &lib),
      row("set-ac", 0, "", &set_ac, VT_SET, REQUIRED_ARG, 0, &lib),
      row("set-beyond", 0, "", &set_beyond, VT_SET, REQUIRED_ARG, 0, &lib),
      row("double", 0, "", &d, VT_DOUBLE, REQUIRED_ARG),
      row("flags-1", 0, "", &flags_1, VT_FLAGSET, REQUIRED_ARG, 0, &flags),
      row("flags-2", 0, "", &flags_2, VT_FLAGSET, REQUIRED_ARG, 0, &flags),
      row("flags-0", 0, "", &flags_0, VT_FLAGSET, REQUIRED_ARG, 0, &flags),
      row("no-arg", 0, "", &dummy, VT_NO_ARG, NO_ARG),
      row("disabled", 0, "", &dummy, VT_DISABLED, NO_ARG),
      row(forty, 0, "", &yes, VT_BOOL, NO_ARG),
      end_row(),
  };
  testing::internal::CaptureStdout();
  my_print_variables(table.data());
  std::string out = testing::internal::GetCapturedStdout();

  // Pads the name to 41 columns, so any name given must be at most 41 characters.
  auto line = [](const std::string &name, const std::string &value) {
    return name + std::string(41 - name.size(), ' ') + value + "\n";
  };
  // "and boolean options {FALSE|TRUE}" is 32 characters, and 9 spaces bring its second heading to
  // column 41. The dash rules are 40 and 33 long, separated by a space.
  std::string expected =
      "\nVariables (--variable-name=value)\n"
      "and boolean options {FALSE|TRUE}" + std::string(9, ' ') +
      "Value (after reading options)\n" + std::string(40, '-') + " " +
      std::string(33, '-') + "\n" +
      line("yes-flag", "TRUE") + line("no-flag", "FALSE") +
      line("int", "-5") + line("uint", "7") + line("ll", "-9000000000") +
      line("ull", "18446744073709551615") +
      line("none", "(No default value)") + line("some", "/tmp") +
      line("enum", "c") + line("enum-bad", "?") + line("set-zero", "") +
      line("set-ac", "a,c") + line("set-beyond", "a,") +
      line("double", "0.25") + line("flags-1", "x=on") +
      line("flags-2", "x=off,y=on") + line("flags-0", "") +
      line("no-arg", "(No default value)") + line("disabled", "(Disabled)") +
      line(forty, "TRUE");
  EXPECT_EQ(out, expected);
}

// Same listing written to a caller-given stream. The first heading line is again 32 characters,
// but only 2 spaces follow it, so values start at column 34 (one letter plus 33 spaces). The two
// dash rules swap their lengths.
TEST(PrintVariablesTest, NarrowTablesUseColumn34) {
  bool flag = false;
  std::vector<my_option> table = {row("f", 0, "", &flag, VT_BOOL, NO_ARG),
                                  end_row()};
  char *buffer = nullptr;
  size_t size = 0;
  // open_memstream collects output in a malloc'd buffer. Its contents and size are final only
  // after fclose, and the buffer must then be released with free.
  FILE *stream = open_memstream(&buffer, &size);
  ASSERT_NE(stream, nullptr);
  my_print_variables_ex(table.data(), stream);
  fclose(stream);
  std::string out(buffer, size);
  free(buffer);
  EXPECT_EQ(out,
            "\nVariables (--variable-name=value)\n"
            "and boolean options {FALSE|TRUE}  Value (after reading options)\n" +
                std::string(33, '-') + " " + std::string(40, '-') + "\n" +
                "f" + std::string(33, ' ') + "FALSE\n");
}

}  // namespace
