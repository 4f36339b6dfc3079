// The page's side of the browser backend (Dom.js): elements of the controls, the message queue, timers, boxes.
#pragma once

#include <cstdint>

namespace platform::web {

// The kinds of element Dom.js makes; the numbers are shared with it.
enum class ElementKind : int { Form = 0, Panel, Label, Button, CheckBox, Edit, Image, ChartView, ScrollBar };

// What the page reports, one message at a time, in the order the browser delivered it.
enum class MessageType : int {
  None = 0,
  Press,      // a mouse button went down on an element (x, y relative to it)
  Move,       // the pointer moved while a button was held (to the element that took the press)
  Release,    // the held button went up
  KeyDown,    // a key went down (or repeats); the target is whatever has the focus now
  KeyUp,
  Timer,      // a timer set with vorkan_dom_start_timer ran out
  Activate,   // the page first has the keyboard focus
  BoxClosed,  // the error box was closed
  Focus,      // the page gave an element the focus by itself (a script, assistive technology)
};

enum class Key : int { Other = 0, Left, Right, Up, Down, PageUp, PageDown, Home, End, Tab, Space, Enter, Escape };

enum Modifier : int { kShift = 1, kControl = 2, kAlt = 4, kMeta = 8 };

enum class MouseButton : int { Left = 0, Middle = 1, Right = 2 };

// Laid out as Dom.js writes it: ten 32-bit words.
struct Message {
  std::int32_t type = 0;
  std::int32_t element = 0;  // the element the message is for, 0 for none
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t button = 0;
  std::int32_t clicks = 0;  // 2 for the second press of a double click
  std::int32_t key = 0;
  std::int32_t modifiers = 0;
  std::int32_t repeat = 0;  // a key held down
  std::int32_t token = 0;   // a timer's
};
static_assert(sizeof(Message) == 40);

}  // namespace platform::web

extern "C" {
int vorkan_dom_create(int kind, int parent);
void vorkan_dom_destroy(int element);
void vorkan_dom_set_bounds(int element, int left, int top, int width, int height);
void vorkan_dom_move(int element, int left, int top);
void vorkan_dom_set_shown(int element, int shown);
void vorkan_dom_set_font(int element, const char* family, double sizePixels, double letterSpacingPixels, int bold,
                         int italic, int underline);
void vorkan_dom_set_colour(int element, int rgb);
void vorkan_dom_set_text_colour(int element, int rgb);
void vorkan_dom_set_text(int element, const char* utf8);
void vorkan_dom_set_wrap_width(int element, int width);
void vorkan_dom_set_state(int element, const char* name, int on);
void vorkan_dom_focus(int element);
void vorkan_dom_put_pixels(int element, int left, int top, int width, int height, const std::uint8_t* rgba);
// The chart view's shapes (see ChartView.cpp for the numbers), over the part it shows.
void vorkan_dom_set_overlay(int element, int left, int top, int width, int height, const double* numbers, int count);
// An edit box the user types into, at most this many characters.
void vorkan_dom_set_editable(int element, int maxCharacters);
// The box's text as UTF-8 into the buffer, ended by a zero when it fits; returns its length in
// bytes, so that a buffer not larger than that was too small.
int vorkan_dom_get_text(int element, char* buffer, int size);
void vorkan_dom_offer_download(const char* nameUtf8, const char* mediaType, const std::uint8_t* bytes, int size);
void vorkan_dom_set_slider(int element, int troughLeft, int troughWidth, int thumbLeft, int thumbWidth, int pressedPart,
                           int position, int min, int max);
void vorkan_dom_set_title(const char* utf8);
void vorkan_dom_set_icon(const std::uint8_t* bytes, int size);
void vorkan_dom_set_work_area(int element, int width, int height);
void vorkan_dom_start_timer(int element, int milliseconds, int token);
int vorkan_dom_decimal_separator();
void vorkan_dom_show_box(const char* titleUtf8, const char* messageUtf8);
int vorkan_dom_next_message(platform::web::Message* message);
void vorkan_dom_wait_message();  // asynchronous: until a message waits
void vorkan_dom_let_page_run();  // asynchronous: the page paints and delivers its input
void vorkan_dom_program_ended();
}
