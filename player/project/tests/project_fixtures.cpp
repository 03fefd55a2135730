/*
 * Builds the projects that the tests load and helps to compare the results. JSON is turned into a
 * project, with script text compiled on the way, and the container writer turns that into bytes of
 * a chosen version. LoadBytes feeds such bytes to the loader and gathers its messages next to the
 * project, while DumpWithData and FirstDifference bring a project back to JSON and compare it. The
 * two Put functions append single values for containers put together by hand.
 */
#include "player/project/tests/project_fixtures.h"

#include <jpeglib.h>

#include <cstdio>

#include "player/script/expression_checker.h"
#include "player/script/script_compiler.h"
#include "player/script/script_format.h"
#include "tools/vldtool/json_values.h"

namespace pictorun::testing {

std::vector<uint8_t> SolidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // The error handler must be set before jpeg_create_compress, which may already report through
  // it.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so the colour space is set before this call and the
  // quality after it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // One row serves for the whole picture because all its lines are alike.
  std::vector<uint8_t> row(width * 3);
  for (int x = 0; x < width; ++x) {
    row[3 * x] = r;
    row[3 * x + 1] = g;
    row[3 * x + 2] = b;
  }
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Buffer and size are final only after this call, since the library may replace the buffer with
  // a larger one while it writes.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  // Destroying the compressor does not release the memory destination's buffer. It comes from
  // malloc and belongs to the caller, so it is copied and then freed here.
  std::free(buffer);
  return out;
}

// A broad sample for tests that need many record types at once: it uses the six picture encodings,
// objects of several kinds, scripts, a pattern, a shape mask and embedded files. Tests that cut or
// corrupt its bytes reach more of the reader with each field added here.
Json SampleProjectJson() {
  std::vector<uint8_t> pixels(4 * 3 * 3);
  // The 36 values run from 0 to 35 * 7 = 245, so they fit a byte without wrapping and are all
  // different; a shifted or swapped pixel shows up.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  std::string rgb = Base64Encode(pixels);
  std::string jpeg = Base64Encode(SolidJpeg(8, 8, 200, 10, 10));
  auto image = [&](const char* encoding) {
    return Json{{"width", 4}, {"height", 3}, {"encoding", encoding}, {"data", rgb}};
  };
  // The text holds an accented letter and the euro sign in UTF-8, so it also exercises the
  // conversion to the project's code page.
  Json text = {{"kind", 1},
               {"name", "Title"},
               {"rect", {10, 10, 200, 40}},
               {"text", "Caf\xC3\xA9 \xE2\x82\xAC"},
               {"colour_1", "#FF0000"},
               {"font", {{"height", -19}, {"weight", 700}, {"face_name", "Courier New"}}},
               {"script_2", {"Page(\"Second\")", "x=x+1"}},
               {"tooltip_flag", 1},
               {"tooltip_text", "Hello"}};
  Json picture = {{"kind", 3},
                  {"name", "Pic"},
                  {"rect", {0, 0, 4, 3}},
                  {"image_1", image("zlib")},
                  {"image_2", image("plain")},
                  {"image_4", image("raw")},
                  {"points", {{0, 0}, {3, 0}, {0, 2}}},
                  {"second_points", {{1, 1}}},
                  {"zoom_percent", 150},
                  {"centre", true}};
  Json button = {{"kind", 5},
                 {"name", "Btn"},
                 {"rect", {5, 5, 13, 13}},
                 {"image_1", {{"encoding", "jpeg"}, {"data", jpeg}}},
                 {"image_2", image("zlib-stored")},
                 {"image_3", image("jpeg-raw")},
                 {"action_kind", 11},
                 {"action_text_1", "Second"},
                 {"clickable", 1}};
  Json gif = {{"kind", 16},
              {"name", "Anim"},
              {"no_image_set", 1},
              {"gif_timer_number", 12},
              {"gif_data", {{"data", Base64Encode({'G', 'I', 'F', '8', '9', 'a'})}}}};
  Json group = {{"kind", 10}, {"name", "Grp"}, {"extended", false}, {"string_list", {"Title", "Btn"}}};
  Json meta = {{"kind", 14},
               {"name", "Meta"},
               {"metafile_flag", 1},
               {"metafile", {{"header", Base64Encode(std::vector<uint8_t>(24, 1))},
                             {"data", Base64Encode({1, 2, 3, 4, 5})}}}};
  // Most script lines are given as text and go through the compiler. The one given as an object
  // sets its fields directly, which lets it carry a further_int_2 that the text form has no place
  // for.
  Json page1 = {{"name", "First"},
                {"cursor_number", 2},
                {"background_colour", "#102030"},
                {"objects", {text, picture, button}},
                {"enter_script",
                 {"If (x=1) Then", "Hide(\"Title\")", "Else", "Show(\"Title\")", "End",
                  "For i=1 To 5", "y=y+i", "Next i", "**comment",
                  Json{{"opcode", 82}, {"object", "MoveWindow"}, {"argument", "posx,posy"},
                       {"argument_count", 2}, {"further_int_2", 7}}}},
                {"transition_type", 3},
                {"pattern_width", 2},
                {"pattern_height", 2},
                {"pattern", {{"data", Base64Encode({0, 64, 128, 255})}}},
                {"leave_script", {"Exit()"}}};
  Json page2 = {{"name", "Second"},
                {"picture_flag", 1},
                {"picture", {{"encoding", "jpeg"}, {"data", jpeg}}},
                {"tile_flag", 1},
                {"objects", {gif, group, meta}}};
  Json page3 = {{"name", "Third"}, {"picture_flag", 1}, {"picture", image("zlib")}};
  return Json{
      {"settings",
       {{"title", "Sample"},
        {"client_width", 640},
        {"client_height", 480},
        {"settings_section", "MyApp"},
        {"z_order_mode", 0},
        {"backdrop_flag", 1},
        {"backdrop_colour", "#000080"},
        {"backdrop_image_present", 1},
        {"backdrop_image", {{"encoding", "jpeg"}, {"data", jpeg}}},
        {"minimise_box", 0},
        {"display_mode_switch", 2},
        {"display_mode_size", 1}}},
      {"page_manager",
       {{"pages", {page1, page2, page3}},
        {"window_shape", {{0, 0}, {640, 0}, {320, 480}}},
        {"master_page", {{"name", "Master Page 000"}, {"objects", {Json{{"kind", 2}, {"name", "Frame"}}}}}},
        {"master_layer",
         {{"name", "Master Layer 000"}, {"objects", {Json{{"kind", 4}, {"name", "CBK_EXIT"}}}}}},
        {"shape_mask_flag", 1},
        {"shape_mask_width", 2},
        {"shape_mask_height", 1},
        {"shape_mask", {{"data", Base64Encode({0, 255})}}},
        {"embedded_files",
         {{{"name", "CURSOR_1.CUR"}, {"type", 12}, {"data", Base64Encode({9, 8, 7})}},
          {{"name", "click.wav"}, {"type", 3}, {"compressed", false}, {"data", Base64Encode({1, 2})}}}}}}};
}

std::unique_ptr<CProject> ProjectFromJson(const Json& json) {
  static CAcceptAllChecker checker;
  std::string messages;
  CScriptCompiler compiler(checker, [&](const std::string& m) { messages += m; });
  JsonBuildOptions options;
  options.compileLine = [&](const std::string& text, CScriptLine& line, std::string& error) {
    // Messages are cleared for each line so that an error holds only what the compiler said about
    // that line. If it reported nothing through the callback, the line's own errorText is used
    // instead.
    messages.clear();
    bool ok = compiler.Parse(line, text);
    error = messages.empty() ? line.errorText : messages;
    return ok;
  };
  auto project = std::make_unique<CProject>();
  BuildProject(json, options, *project);
  return project;
}

std::vector<uint8_t> ProjectBytes(const Json& json, int32_t version, bool compress) {
  auto project = ProjectFromJson(json);
  return WriteContainer(*project, {version, compress});
}

Json DumpWithData(CProject& project) {
  JsonDumpOptions options;
  options.withData = true;
  options.formatLine = FormatScriptLine;
  return DumpProject(project, options);
}

// The diff is a JSON Patch, a list of operations that turn expected into actual. An empty list
// means equal and gives an empty string; otherwise the first operation is returned, cut to 300
// characters to keep failure output readable.
std::string FirstDifference(const Json& expected, const Json& actual) {
  Json patch = Json::diff(expected, actual);
  return patch.empty() ? std::string() : patch[0].dump().substr(0, 300);
}

LoadResult LoadBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
  LoadResult result;
  // The callback keeps messages in the order they arrive, and they remain in the result even when
  // the load fails and project is null.
  CProjectLoader loader([&](const std::string& m) { result.messages.push_back(m); });
  result.project = loader.LoadMemory(bytes, name);
  return result;
}

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
  // Low byte first: 600000 becomes C0 27 09 00. The cast to unsigned makes the shift well defined
  // for negative values, so -1 gives four FF bytes.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(uint32_t(v) >> (8 * i)));
}

void PutString(std::vector<uint8_t>& out, const std::string& s) {
  // Only the one-byte length form is written, so s must stay below 255 characters: 256 would be
  // stored as 0, and 0xFF introduces the longer forms.
  out.push_back(static_cast<uint8_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

}  // namespace pictorun::testing
