#pragma once
// Fixtures for the reader tests: projects described as JSON (the form the
// project tool builds from), written with the tool's writer and read back.

#include <memory>
#include <string>
#include <vector>

#include "player/project/project_loader.h"
#include "tools/vldtool/container_writer.h"
#include "tools/vldtool/json_build_archive.h"
#include "tools/vldtool/json_dump_archive.h"

namespace pictorun::testing {

// A project with pages, master records, objects of many kinds, scripts,
// pictures in every stored encoding and embedded files.
Json SampleProjectJson();

std::unique_ptr<CProject> ProjectFromJson(const Json& json);
std::vector<uint8_t> ProjectBytes(const Json& json, int32_t version, bool compress = false);

// Dump with data, the form used to compare projects.
Json DumpWithData(CProject& project);

// The first line where two JSON documents differ, or empty when they are equal.
std::string FirstDifference(const Json& expected, const Json& actual);

// A JPEG file of the given size filled with one colour.
std::vector<uint8_t> SolidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b);

struct LoadResult {
  std::unique_ptr<CProject> project;
  std::vector<std::string> messages;
};
LoadResult LoadBytes(const std::vector<uint8_t>& bytes, const std::string& name = "test.vld");

// Little-endian helpers for hand-made byte fixtures.
void PutInt32(std::vector<uint8_t>& out, int32_t v);
void PutString(std::vector<uint8_t>& out, const std::string& s);

}  // namespace pictorun::testing
