// Build-time tool: turns the built front end (dist/) into the C++ source of the asset table.
//   asset_generator [--gzip-only] <dist folder> <output .cc>
// Every regular file under the folder becomes one entry keyed by its site-root path, with its
// content type from the file extension. A text file that gzip shrinks enough to be worth its two
// extra headers is stored as gzip at zlib's best level, the very bytes served to browsers that
// accept gzip (and inflated for those that do not); any other file is stored Brotli-compressed at
// the highest quality. With --gzip-only (a target without Brotli: the Windows build), every file
// is stored as gzip at the best level. The output is rewritten only when its text changes, so an unchanged front
// end recompiles nothing.
#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string content_type_for(const fs::path& file) {
  static const std::map<std::string, std::string> types = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},
      {".gif", "image/gif"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".txt", "text/plain; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".pdf", "application/pdf"},
      {".webmanifest", "application/manifest+json"},
  };
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

bool read_file(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Types that compress well; images other than SVG, fonts and archives are compressed already.
bool is_text_type(const std::string& type) {
  return type.starts_with("text/") || type.starts_with("application/json") || type.starts_with("image/svg+xml") ||
         type.starts_with("application/manifest+json");
}

// Below this size the saving is a few dozen bytes at most.
constexpr std::size_t kMinGzipSize = 512;
// "Content-Encoding: gzip" and "Vary: Accept-Encoding" with their line ends.
constexpr std::size_t kGzipHeaderBytes = 47;

// `input` as a gzip stream at the best level. The gzip header carries no name and a zero time,
// so the same file always gives the same bytes.
bool gzip(const std::string& input, std::string& out) {
  // zlib counts in 32 bits; one call must see the whole input and output.
  if (input.size() > std::numeric_limits<uInt>::max() / 2) return false;
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    return false;
  }
  out.resize(deflateBound(&stream, input.size()));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

bool brotli(const std::string& input, std::string& out) {
  std::size_t size = BrotliEncoderMaxCompressedSize(input.size());
  if (size == 0) size = input.size() + 1024;
  out.resize(size);
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, input.size(),
                             reinterpret_cast<const std::uint8_t*>(input.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data()))) {
    return false;
  }
  out.resize(size);
  return true;
}

// A C++ string literal holding `bytes`, split into lines; octal escapes never swallow a
// following character, unlike hexadecimal ones.
void write_literal(std::ostringstream& out, const std::string& bytes) {
  static const char* digits = "01234567";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 48 == 0) out << (i == 0 ? "\"" : "\"\n    \"");
    auto b = static_cast<unsigned char>(bytes[i]);
    out << '\\' << digits[(b >> 6) & 7] << digits[(b >> 3) & 7] << digits[b & 7];
  }
  out << (bytes.empty() ? "\"\"" : "\"");
}

std::string escape_text(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool gzip_only = argc == 4 && std::string(argv[1]) == "--gzip-only";
  if (argc != 3 && !gzip_only) {
    std::fprintf(stderr, "usage: asset_generator [--gzip-only] <dist folder> <output.cc>\n");
    return 2;
  }
  const fs::path root = argv[argc - 2];
  const fs::path output = argv[argc - 1];
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::fprintf(stderr, "asset_generator: %s is not a folder; build the front end first (scripts/build.sh)\n",
                 root.string().c_str());
    return 1;
  }

  std::vector<std::pair<std::string, fs::path>> files;  // site-root path, file
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string key = "/" + fs::relative(it->path(), root).generic_string();
    files.emplace_back(std::move(key), it->path());
  }
  if (ec) {
    std::fprintf(stderr, "asset_generator: cannot list %s: %s\n", root.string().c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());

  std::ostringstream src;
  src << "// Generated by asset_generator from the built front end; do not edit.\n"
         "#include \"host/asset_table_entry.h\"\n\nnamespace {\n";
  std::ostringstream rows;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string raw, packed;
    if (!read_file(files[i].second, raw)) {
      std::fprintf(stderr, "asset_generator: cannot read %s\n", files[i].second.string().c_str());
      return 1;
    }
    const std::string type = content_type_for(files[i].second);
    bool stored_gzip = false;
    if (gzip_only || (is_text_type(type) && raw.size() >= kMinGzipSize)) {
      if (!gzip(raw, packed)) {
        std::fprintf(stderr, "asset_generator: cannot compress %s\n", files[i].second.string().c_str());
        return 1;
      }
      stored_gzip = gzip_only || packed.size() + kGzipHeaderBytes < raw.size();
    }
    if (!stored_gzip && !brotli(raw, packed)) {
      std::fprintf(stderr, "asset_generator: cannot compress %s\n", files[i].second.string().c_str());
      return 1;
    }
    src << "// " << files[i].first << "\nconst char kData" << i << "[] =\n    ";
    write_literal(src, packed);
    src << ";\n";
    rows << "    {\"" << escape_text(files[i].first) << "\", \"" << type
         << "\", reinterpret_cast<const unsigned char*>(kData" << i << "), " << packed.size() << ", " << raw.size()
         << ", " << (stored_gzip ? "true" : "false") << "},\n";
  }
  src << "}  // namespace\n\nnamespace vontar::host::detail {\n\n"
         "const AssetEntry kAssetEntries[] = {\n"
      << rows.str();
  if (files.empty()) src << "    {\"\", \"\", nullptr, 0, 0, false},\n";
  src << "};\nconst std::size_t kAssetEntryCount = " << files.size() << ";\n\n}  // namespace vontar::host::detail\n";

  const std::string text = src.str();
  std::string previous;
  if (read_file(output, previous) && previous == text) return 0;
  fs::create_directories(output.parent_path(), ec);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "asset_generator: cannot write %s\n", output.string().c_str());
    return 1;
  }
  return 0;
}
