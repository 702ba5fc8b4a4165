// Json_dom::parse plus to_string of typical documents against RapidJSON's
// own Document parse and Writer on the same text, and printing the same
// document from its binary form. Compare the bytes_per_second of
// BM_DomParseToString/N and BM_RapidJsonDocumentWriter/N in one run.

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "sql-common/json_binary.h"
#include "sql-common/json_dom.h"
#include "sql-common/json_wrapper.h"
#include "sql-common/sql_string.h"
#include "tests/sql-common/json_binary_writer.h"

namespace {

// An array of records like an application would store: names, numbers,
// flags, tags and a nested address, until the text reaches `bytes`.
std::string typical_document(size_t bytes) {
  std::string text = "[";
  for (unsigned i = 0; text.size() < bytes; i++) {
    if (i > 0) text += ", ";
    text += R"({"id": )" + std::to_string(i * 7919) +
            R"(, "name": "customer )" + std::to_string(i) +
            R"(", "balance": )" + std::to_string(i * 13.25) +
            R"(, "active": )" + (i % 3 ? "true" : "false") +
            R"(, "tags": ["alpha", "beta", )" + std::to_string(i % 17) +
            R"(], "address": {"street": "Main St. \")" + std::to_string(i) +
            R"(\"", "zip": null}})";
  }
  return text + "]";
}

void BM_DomParseToString(benchmark::State &state) {
  const std::string text = typical_document(state.range(0));
  for (auto _ : state) {
    Json_dom_ptr dom = Json_dom::parse(text.data(), text.size(), nullptr, [] {});
    String out;
    Json_wrapper(std::move(dom)).to_string(&out, true, "bench", [] {});
    benchmark::DoNotOptimize(out.ptr());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_DomParseToString)->Arg(1 << 10)->Arg(16 << 10)->Arg(256 << 10)->Arg(1 << 20);

void BM_RapidJsonDocumentWriter(benchmark::State &state) {
  const std::string text = typical_document(state.range(0));
  for (auto _ : state) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    doc.Accept(writer);
    benchmark::DoNotOptimize(out.GetString());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_RapidJsonDocumentWriter)->Arg(1 << 10)->Arg(16 << 10)->Arg(256 << 10)->Arg(1 << 20);

void BM_BinaryToString(benchmark::State &state) {
  const std::string text = typical_document(state.range(0));
  Json_dom_ptr dom = Json_dom::parse(text.data(), text.size(), nullptr, [] {});
  const std::string bin = json_writer::to_binary(*dom, true);
  for (auto _ : state) {
    String out;
    Json_wrapper(json_binary::parse_binary(bin.data(), bin.size()))
        .to_string(&out, true, "bench", [] {});
    benchmark::DoNotOptimize(out.ptr());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_BinaryToString)->Arg(1 << 10)->Arg(16 << 10)->Arg(256 << 10)->Arg(1 << 20);

}  // namespace
