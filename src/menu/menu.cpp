#include "menu/menu.hpp"

#include "platform/platform.hpp"

namespace zhcal::menu {
namespace {

void write_menu(console::io& io) {
  io.write(text::menu);
  io.write(text::choice_prompt);
}

enum class outcome : std::uint8_t { again, quit };

// Acts on a confirmed choice.
outcome run_choice(console::io& io, char choice, clock_fn now, views::options opt,
                   views::dialogue& state) {
  io.write('\n');
  if (opt.mark)
    opt.today = views::local_today(now(), console::utc_offset);  // the date may have moved on
  switch (choice) {
    case '0':
      return outcome::quit;
    case '1':
      views::print_year(io, state, opt);
      break;
    case '2':
      views::print_year_month(io, state, opt);
      break;
    case '3':
      state.today = views::query_today(now(), opt, console::utc_offset);
      views::print(io, state, opt);
      break;
    default:
      if (choice >= '4' && choice <= '9') {
        io.write_line(text::not_a_choice);
      } else {
        io.write('\n');
        io.write_line(text::not_a_number);
        io.write('\n');
        io.write(text::choice_prompt);
      }
      return outcome::again;
  }
  cls_screen(io);
  write_menu(io);
  return outcome::again;
}

// A line end is never a choice: the one left after a refused or bad choice
// would otherwise be echoed and pair every later line's characters wrongly.
char read_choice_char(console::io& io) {
  char c = io.read_char();
  while (c == '\n' || c == '\r') c = io.read_char();
  return c;
}

int loop(console::io& io, clock_fn now, views::options opt) {
  views::dialogue state;
  write_menu(io);
  char choice = 0;
  char confirm = 0;
  bool read_choice = true;
  for (;;) {
    if (read_choice) {
      choice = read_choice_char(io);
      io.write('\n');
      io.write(text::confirm_prompt, {choice});
      confirm = io.read_char();
    }
    read_choice = true;
    if (confirm == 'y' || confirm == 'Y') {
      if (run_choice(io, choice, now, opt, state) == outcome::quit) return 0;
    } else if (confirm == 'n' || confirm == 'N') {
      io.write('\n');
      io.write(text::chose_no);
    } else {
      io.write('\n');
      io.write(text::ask_yes_no);
      confirm = io.read_char();
      io.write('\n');
      read_choice = false;  // judge the new answer against the same choice
    }
  }
}

}  // namespace

void cls_screen(console::io& io) {
  io.write_line(text::press_any_key);
  io.read_char();
  io.read_char();
  io.clear_screen();
}

int run(console::io& io, clock_fn now, views::options opt) {
  try {
    return loop(io, now, opt);
  } catch (const console::input_ended&) {
    // The end of input may come at any read, so it is caught here, around the whole loop.
    io.write('\n');
    return 0;
  }
}

}  // namespace zhcal::menu
