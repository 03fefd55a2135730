/*
 * Turns a key-down into an upper-case name and then looks for the object that answers to it. The
 * name is built in layers, each overwriting the last, while the test of a match is left to the
 * object's kind.
 */
#include "player/present/keyboard_objects.h"

#include <utility>

#include "player/kinds/kind_table.h"
#include "player/platform/text_compare.h"
#include "player/platform/virtual_keys.h"

namespace pictorun {

namespace {

const char* NamedKey(uint8_t key) {
  switch (key) {
    case vk::kTab: return "TAB";
    case vk::kReturn: return "ENTER";
    case vk::kEscape: return "ESC";
    case vk::kSpace: return "SPACE";
    case vk::kEnd: return "END";
    case vk::kHome: return "HOME";
    case vk::kInsert: return "INSERT";
    case vk::kDelete: return "DELETE";
    case vk::kF1: return "F1";
    default: return nullptr;
  }
}

}  // namespace

std::string KeyName(uint8_t key, const std::function<bool(uint8_t)>& isKeyDown) {
  std::string name = key < 32 ? std::string() : std::string(1, char(key));
  // The arrows are polled whichever key went down: with Left held, pressing A gives "LEFT".
  for (auto [arrow, arrowName] : {std::pair{vk::kDown, "DOWN"}, {vk::kUp, "UP"}, {vk::kLeft, "LEFT"}, {vk::kRight, "RIGHT"}})
    if (isKeyDown(arrow)) name = arrowName;
  // Without this step F1, code 0x70, would go by the letter P and Tab by an empty name.
  if (const char* named = NamedKey(key)) name = named;
  return ToUpperAscii(name);
}

CPageObject* FindKeyboardObject(CPageManager& pages, std::string_view name, HeldModifiers held) {
  for (CPage* page : {pages.currentPage, pages.masterLayer.get()}) {
    if (!page) continue;
    for (const auto& object : page->objects)
      if (KindOf(*object).AnswersKey(*object, name, held)) return object.get();
  }
  return nullptr;
}

}  // namespace pictorun
