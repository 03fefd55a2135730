/*
 * Walks a project from the document down: settings, the page manager with its pages and master
 * records, then the settings again; an object brings in its image set and font. The order of calls
 * is the binary format, so a visit moved, dropped or added without a version gate shifts
 * everything behind it. A flag or kind that gates a later block is visited before that block, so
 * loading tests the stored value. Fields behind a closed gate keep what they held before. Steps
 * under kLoading are compiled only for loading archives, so writing does not alter the project
 * through them.
 */
#pragma once
// The record layouts of a project, written once for every archive: the binary
// reader of the player, and the binary writer and JSON forms of the project
// tool. Each function visits the stored fields in stream order under their
// generic names, gated by the schema version; an archive decides what a visit
// means (read, write, dump, build).

#include <algorithm>

#include "player/project/project.h"

namespace pictorun {

template <class Ar>
void SerializeFont(Ar& ar, CLogFont& f) {
  ar.Group("font", [&] {
    ar.Int32("height", f.height);
    ar.Int32("width", f.width);
    ar.Int32("escapement", f.escapement);
    ar.Int32("orientation", f.orientation);
    ar.Int32("weight", f.weight);
    ar.Byte("italic", f.italic);
    ar.Byte("underline", f.underline);
    ar.Byte("strike_out", f.strikeOut);
    ar.Byte("char_set", f.charSet);
    ar.Byte("out_precision", f.outPrecision);
    ar.Byte("clip_precision", f.clipPrecision);
    ar.Byte("quality", f.quality);
    ar.Byte("pitch_and_family", f.pitchAndFamily);
    // A longer name than a logical font can hold leaves the face as it was.
    std::string face = f.faceName;
    // The name passes through a copy so that loading takes it from the stream even when it is then
    // refused.
    ar.String("face_name", face);
    if constexpr (Ar::kLoading)
      if (face.size() <= CLogFont::kMaxStoredFaceName) f.faceName = face;
  });
}

template <class Ar>
void SerializeImageSet(Ar& ar, CPageObject& o) {
  static const char* const kTransparent[] = {"transparent_1", "transparent_2", "transparent_3"};
  static const char* const kColour[] = {"colour_1", "colour_2", "colour_3"};
  static const char* const kImage[] = {"image_1", "image_2", "image_3"};
  // Each field runs through all three images before the next begins: three flags, three colours,
  // then three pictures.
  for (int i = 0; i < 3; ++i) ar.Int32(kTransparent[i], o.transparent[i]);
  for (int i = 0; i < 3; ++i) ar.Colour(kColour[i], o.colour[i]);
  for (int i = 0; i < 3; ++i) ar.Image(kImage[i], o.image[i]);
  ar.Int32("image_2_offset_x", o.image2Offset.x);
  ar.Int32("image_2_offset_y", o.image2Offset.y);
  ar.Int32("image_3_offset_x", o.image3Offset.x);
  ar.Int32("image_3_offset_y", o.image3Offset.y);
  // Values that are not kept still have their place in the layout; a wrong count here would put
  // every later field out of step.
  ar.IgnoreStrings(3);
  ar.IgnoreInt32(6);
  // From version 21 a fourth image ends the set, behind the ignored values and not beside the
  // first three.
  if (ar.Version() > 20) ar.Image4("image_4", o.image[3]);
}

template <class Ar>
void SerializeObject(Ar& ar, CPageObject& o) {
  const int32_t v = ar.Version();
  ar.BeforeObject(o);
  ar.String("action_text_1", o.actionText1);
  ar.String("action_text_2", o.actionText2);
  ar.String("text_3", o.text3);
  ar.String("text_4", o.text4);
  ar.String("text_5", o.text5);
  ar.Int32("action_kind", o.actionKind);
  // Fills both the kind and the extended mark, which decide further down whether scripts 1 to 3
  // and the GIF data belong to the record.
  ar.Kind(o.kind, o.extended);
  ar.Rect("rect", o.rect);
  ar.String("name", o.name);
  ar.Int32("style_value", o.styleValue);
  ar.Int32("option_value", o.optionValue);
  ar.Int32("value_3", o.value3);
  ar.Int32("width_mode", o.widthMode);
  ar.Int32("value_5", o.value5);
  ar.String("link_name", o.linkName);
  ar.String("press_target_name", o.pressTargetName);
  ar.Int32("rollover_action", o.rolloverAction);
  ar.Int32("press_action", o.pressAction);
  if (v > 1) {
    ar.String("second_press_target_name", o.secondPressTargetName);
    ar.Int32("second_press_action", o.secondPressAction);
  }
  ar.Int32("clickable", o.clickable);
  ar.Int32("no_image_set", o.noImageSet);
  // The flag is inverted: 0 means that the image set follows.
  if (o.noImageSet == 0) SerializeImageSet(ar, o);
  ar.Points("points", o.points);
  if (v > 21) {
    ar.Points("second_points", o.secondPoints);
    ar.Int32("point_value_a", o.pointValueA);
    ar.Int32("point_value_b", o.pointValueB);
  }
  ar.Int32("hidden", o.hidden);
  ar.Int32("hidden_at_start", o.hiddenAtStart);
  ar.Int32("visible", o.visible);
  static const char* const kKindValue[] = {"kind_value_1", "kind_value_2", "kind_value_3",
                                           "kind_value_4", "kind_value_5", "kind_value_6"};
  for (int i = 0; i < 6; ++i) ar.Int32(kKindValue[i], o.kindValue[i]);
  ar.Double("opacity", o.opacity);
  ar.Int32("alpha_flag", o.alphaFlag);
  ar.Colour("hover_text_colour", o.hoverTextColour);
  ar.String("text", o.text);
  ar.StringList("string_list", o.stringList);
  SerializeFont(ar, o.font);
  ar.Int32("metafile_flag", o.metafileFlag);
  if (o.metafileFlag != 0) ar.Metafile("metafile", o.metafile);
  // Version 3 has none of these, and from version 4 only an extended object has them; scripts 4 to
  // 6 below depend on the version alone.
  if (o.extended && v > 3) {
    ar.Script("script_1", o.script[0]);
    ar.Script("script_2", o.script[1]);
    ar.Script("script_3", o.script[2]);
  }
  if (v > 6 && o.kind == kKindAnimatedGif) {
    ar.Int32("gif_timer_number", o.gifTimerNumber);
    ar.GifData("gif_data", o.gifData);
  }
  if (v > 11) {
    ar.Int32("tooltip_flag", o.tooltipFlag);
    // Without the flag no text is stored, and loading leaves tooltipText as it was.
    if (o.tooltipFlag != 0) ar.String("tooltip_text", o.tooltipText);
  }
  if (v > 14) {
    ar.Script("script_4", o.script[3]);
    ar.Script("script_5", o.script[4]);
  }
  if (v > 15) ar.Script("script_6", o.script[5]);
  // An object of version 22 skips this block, so a freshly made one keeps its defaults, such as
  // zoomPercent 100 and scroll bars shown.
  if (v > 22) {
    ar.Bool8("transformable", o.transformable);
    ar.Int32("scroll_offset_x", o.scrollOffset.x);
    ar.Int32("scroll_offset_y", o.scrollOffset.y);
    ar.Bool8("show_scroll_bars", o.showScrollBars);
    ar.Bool8("drag", o.drag);
    ar.Bool8("zoom", o.zoom);
    ar.Int32("zoom_percent", o.zoomPercent);
    ar.Bool8("transform_option", o.transformOption);
    ar.Bool8("fill_background", o.fillBackground);
    ar.Colour("background_colour", o.backgroundColour);
  }
  if (v > 23) ar.Bool8("centre", o.centre);
  ar.AfterObject(o);
}

// Serves ordinary pages and both master records, so a change of layout here reaches all of them.
template <class Ar>
void SerializePage(Ar& ar, CPage& p) {
  const int32_t v = ar.Version();
  ar.String("name", p.name);
  ar.IgnoreInt32(1);
  ar.IgnoreStrings(1);
  ar.IgnoreInt32(1);
  ar.PageCursor("cursor_number", p.cursorNumber);
  ar.Int32("picture_flag", p.pictureFlag);
  ar.Int32("use_first_page_background", p.useFirstPageBackground);
  if (p.pictureFlag != 0) ar.PagePicture("picture", p.picture);
  ar.Colour("background_colour", p.backgroundColour);
  ar.Int32("tile_flag", p.tileFlag);
  ar.IgnoreInt32(1);
  ar.Objects("objects", p.objects);
  ar.String("transition_plugin_file", p.transition.pluginFile);
  ar.IgnoreStrings(2);
  ar.Int32("use_master_background", p.useMasterBackground);
  ar.IgnoreInt32(3);
  ar.Int32("transition_type", p.transition.type);
  ar.Int32("transition_duration", p.transition.durationMs);
  if (v > 3) ar.Script("enter_script", p.enterScript);
  // A page of version 10 ends before this block, and a fresh one keeps its transition defaults: no
  // pattern, option 1, invert 0.
  if (v > 10) {
    ar.Int32("pattern_width", p.transition.patternWidth);
    ar.Int32("pattern_height", p.transition.patternHeight);
    ar.Pattern("pattern", p.transition.pattern, p.transition.patternCompressed);
    ar.Int32("transition_option", p.transition.option);
    ar.Int32("transition_invert", p.transition.invert);
    ar.IgnoreInt32(5);
  }
  if (v > 18) ar.Script("leave_script", p.leaveScript);
}

template <class Ar>
void SerializePageManager(Ar& ar, CPageManager& pm) {
  const int32_t v = ar.Version();
  ar.Pages("pages", pm.pages);
  ar.ShapePolygon("window_shape", pm.shapePolygon);
  if (v > 2) {
    // Both master records are filled in place, names included, so they must already exist; the
    // manager's constructor and Reset make them.
    ar.Group("master_page", [&] { SerializePage(ar, *pm.masterPage); });
    ar.Group("master_layer", [&] { SerializePage(ar, *pm.masterLayer); });
  }
  ar.IgnoreStrings(3);
  ar.Int32("shape_mask_flag", pm.shapeMask.flag);
  if (pm.shapeMask.flag != 0) {
    ar.Int32("shape_mask_width", pm.shapeMask.width);
    ar.Int32("shape_mask_height", pm.shapeMask.height);
    ar.ByteBlock("shape_mask", pm.shapeMask.bytes);
  }
  ar.IgnoreInt32(5);
  if (v > 6) ar.EmbeddedFiles("embedded_files", pm.embeddedFiles);
  // The current page is not stored, so a loaded project starts on its first page, or on none when
  // it has no pages.
  if constexpr (Ar::kLoading) pm.currentPage = pm.pages.empty() ? nullptr : pm.pages.front().get();
}

template <class Ar>
void SerializeDocument(Ar& ar, CProject& project) {
  const int32_t v = ar.Version();
  CDocumentSettings& s = project.settings;
  // The settings come in two halves with the page manager between them in the stream, which is why
  // two groups carry the same name.
  ar.Group("settings", [&] {
    if (v > 7) {
      ar.Int32("drag_by_background", s.dragByBackground);
      ar.Int32("backdrop_image_mode", s.backdropImageMode);
      ar.Int32("backdrop_flag", s.backdropFlag);
      ar.Colour("backdrop_colour", s.backdropColour);
      ar.Int32("backdrop_image_width", s.backdropImageWidth);
      ar.Int32("backdrop_image_height", s.backdropImageHeight);
      // 2 stands for the desktop flag; other values are a first copy of the z-order.
      int32_t first = s.desktopFlag ? 2 : s.zOrderMode;
      // Loading 2 sets the desktop flag and z-order 0; loading 1 clears the flag and sets z-order
      // 1. When the flag is set on writing, the z-order is missing here and only z_order_mode
      // further down carries it.
      ar.Int32("z_order_first", first);
      if constexpr (Ar::kLoading) {
        s.desktopFlag = first == 2;
        s.zOrderMode = first == 2 ? 0 : first;
      }
      if (v > 9) ar.Int32("cover_taskbar", s.coverTaskbar);
      ar.Int32("task_switch_lock", s.taskSwitchLock);
      ar.Int32("backdrop_image_present", s.backdropImagePresent);
      if (s.backdropFlag != 0) {
        // A backdrop rules out the desktop flag whatever z_order_first said, so this has to follow
        // the step that sets it.
        if constexpr (Ar::kLoading) s.desktopFlag = 0;
        if (s.backdropImagePresent != 0)
          ar.BackdropImage("backdrop_image", s.backdropImage, s.backdropImageWidth,
                           s.backdropImageHeight);
      }
    }
    ar.String("title", s.title);
    ar.Int32("title_bar", s.titleBar);
    ar.Int32("border", s.border);
    ar.IgnoreInt32(1);
    ar.Int32("shaped_window", s.shapedWindow);
    if (v > 6) ar.IgnoreStrings(1);
  });
  ar.Group("page_manager", [&] { SerializePageManager(ar, project.pageManager); });
  ar.Group("settings", [&] {
    ar.IgnoreInt32(1);
    ar.Int32("client_width", s.clientWidth);
    ar.Int32("client_height", s.clientHeight);
    ar.Int32("low_colour_action", s.lowColourAction);
    ar.String("low_colour_project", s.lowColourProject);
    ar.String("low_colour_page", s.lowColourPage);
    ar.IgnoreStrings(3);
    ar.IgnoreInt32(1);
    if (v > 4) {
      // From version 8 this replaces the value taken from z_order_first; in versions 5 to 7 it is
      // the only copy.
      ar.Int32("z_order_mode", s.zOrderMode);
      ar.Int32("remember_position", s.rememberPosition);
      ar.String("settings_section", s.settingsSection);
      // An empty section name is replaced on loading only; files before version 5 do not reach
      // this and keep what the settings started with.
      if constexpr (Ar::kLoading)
        if (s.settingsSection.empty()) s.settingsSection = "VLM";
    }
    if (v > 5) ar.Int32("no_palette", s.noPalette);
    if (v > 8) ar.Int32("no_background", s.noBackground);
    if (v > 11) ar.IgnoreInt32(2);
    if (v > 12) {
      // A value above 1 means on and forced.
      int32_t mode = s.displayModeForced ? 2 : s.displayModeSwitch;
      ar.Int32("display_mode_switch", mode);
      // A stored 1 loads as switch 1 without force. A stored 3 loads as switch 1 with force, and
      // writing that gives 2, not 3.
      if constexpr (Ar::kLoading) {
        s.displayModeForced = mode > 1;
        s.displayModeSwitch = mode > 1 ? 1 : mode;
      }
      ar.Int32("display_mode_size", s.displayModeSize);
      ar.Int32("priority", s.priority);
    }
    if (v > 13) {
      ar.IgnoreList();
      ar.IgnoreList();
    }
    if (v > 16) ar.IgnoreStrings(6);
    if (v > 17) ar.Int32("minimise_box", s.minimiseBox);
    if (v > 18) {
      ar.Int32("silent_flash_install", s.silentFlashInstall);
      ar.Int32("unused_flag_48", s.unusedFlag48);
      ar.IgnoreInt32(1);
    }
    if (v > 19) ar.IgnoreInt32(1);
    // Comes last because it needs the final z-order mode and title bar: a file with no_background
    // 1 and title_bar 1 ends up with noBackground 0.
    if constexpr (Ar::kLoading)
      if (s.zOrderMode != 0 || s.titleBar != 0) s.noBackground = 0;
  });
}

}  // namespace pictorun
