#ifndef FUZZ_FIXTURE_DESCRIPTIONS_H
#define FUZZ_FIXTURE_DESCRIPTIONS_H

#include <memory>
#include <string>
#include <vector>

class Format_description_log_event;

// The descriptions an input byte chooses from: the built-in version-4 one
// first, then those of load_fixture_descriptions(dir) that decode.
using Description_list =
    std::vector<std::unique_ptr<Format_description_log_event>>;

// The distinct format description events that open the real binary logs
// below `dir`, as raw event bytes (header and checksum included). Files are
// taken in the byte order of their full paths and compressed logs are
// skipped, so the list and its order are the ones fuzz/make_corpus.py
// computes: an input's first byte names one of them the same way on both
// sides. Empty when `dir` does not exist.
std::vector<std::string> load_fixture_descriptions(const std::string &dir);

// The built-in description and the fixtures' decoded ones, in that order.
// The caller owns the list.
Description_list *load_decoded_descriptions(const std::string &dir);

#endif  // FUZZ_FIXTURE_DESCRIPTIONS_H
