// The full-screen mode's terminal on POSIX systems: termios raw mode, ANSI
// sequences, poll on the input and a self-pipe that the signals write to.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.hpp"
#include "platform/terminal.hpp"

namespace zhcal::console {
namespace {

// Alternate screen, cursor hidden, screen cleared; and back: attributes off,
// cursor shown, the main screen as it was.
constexpr std::string_view enter_sequence = "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J";
constexpr std::string_view leave_sequence = "\x1b[0m\x1b[?25h\x1b[?1049l";
// How long an Escape waits for the rest of a sequence.
constexpr int escape_wait_ms = 30;

// What the signal handlers need: async-signal-safe state only.
termios saved_modes{};
termios raw_modes{};
volatile std::sig_atomic_t taken = 0;
volatile std::sig_atomic_t redraw = 0;
std::array<int, 2> wake_pipe{-1, -1};

constexpr std::array<int, 4> ending_signals{SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Every signal handled here, the ending ones first, and what the process did
// with each before.
constexpr std::array<int, 7> handled_signals{SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,
                                             SIGTSTP, SIGCONT, SIGWINCH};
std::array<struct sigaction, handled_signals.size()> saved_actions{};

void write_raw(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void wake() {
  const int saved_errno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

sigset_t signals_of(const auto& numbers) {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : numbers) sigaddset(&set, sig);
  return set;
}

// The ending signals wait while the terminal changes hands: one that came
// in between would find `taken` not yet saying what the terminal is, and end
// the process by its default action with the terminal left raw.
class ending_signals_held {
 public:
  ending_signals_held() {
    const sigset_t ending = signals_of(ending_signals);
    ::sigprocmask(SIG_BLOCK, &ending, &before_);
  }
  ending_signals_held(const ending_signals_held&) = delete;
  ending_signals_held& operator=(const ending_signals_held&) = delete;
  ~ending_signals_held() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_{};
};

// Both are safe in a signal handler: sigprocmask, write and tcsetattr only.
void give_back() {
  const ending_signals_held held;
  if (taken == 0) return;
  write_raw(leave_sequence);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes);
  taken = 0;
}

void take_over() {
  const ending_signals_held held;
  if (taken != 0) return;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw_modes);
  write_raw(enter_sequence);
  taken = 1;
}

// A handler runs whole: the signals handled here wait until it returns.
void install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = signals_of(handled_signals);
  action.sa_flags = SA_RESTART;
  ::sigaction(sig, &action, nullptr);
}

void on_ending_signal(int sig) {
  const int saved_errno = errno;
  give_back();
  std::signal(sig, SIG_DFL);
  ::raise(sig);  // pending until this handler returns, then ends the process
  errno = saved_errno;
}

void on_stop(int) {
  const int saved_errno = errno;
  give_back();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stops here until continued
  install(SIGTSTP, on_stop);
  // In an orphaned process group (zhcal started by a terminal or a tmux pane
  // itself) the system drops the stop and no SIGCONT comes: take it back here.
  take_over();
  redraw = 1;
  wake();
  errno = saved_errno;
}

void on_continue(int) {
  take_over();
  redraw = 1;
  wake();
}

void on_resize(int) {
  redraw = 1;
  wake();
}

termios raw_from(termios modes) {
  // As cfmakeraw, but output keeps its line-feed processing; Ctrl-C and
  // Ctrl-Z arrive as keys, so that the screen gives the terminal back first.
  modes.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Waits for input, or for a signal that asks for a redraw; false on timeout.
bool wait_for_input(int timeout_ms) {
  std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}}};
  for (;;) {
    if (redraw != 0) return true;
    const int n = ::poll(fds.data(), fds.size(), timeout_ms);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw io_failed{text::read_error, system_reason(errno)};
    if (n == 0) return false;
    if ((fds[1].revents & POLLIN) != 0) {
      std::array<char, 64> drain{};
      while (::read(wake_pipe[0], drain.data(), drain.size()) > 0) {
      }
    }
    if (fds[0].revents != 0) return true;  // input, or its end or failure for read to tell
  }
}

// Reads what is there into `pending`; false at the end of input.
bool read_more(std::string& pending) {
  std::array<char, 256> buf{};
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buf.data(), buf.size());
    if (n > 0) {
      pending.append(buf.data(), static_cast<std::size_t>(n));
      return true;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
    throw io_failed{text::read_error, system_reason(errno)};
  }
}

}  // namespace

terminal::terminal(encoding enc) : enc_(enc) {
  if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1 ||
      ::tcgetattr(STDIN_FILENO, &saved_modes) != 0) {
    fault_ = terminal_fault::not_a_terminal;
    return;
  }
  const char* term = std::getenv("TERM");
  if (term != nullptr && std::strcmp(term, "dumb") == 0) {
    fault_ = terminal_fault::dumb;
    return;
  }
  raw_modes = raw_from(saved_modes);
  if (::pipe(wake_pipe.data()) == 0) {
    for (const int fd : wake_pipe) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  for (std::size_t i = 0; i < handled_signals.size(); ++i)
    ::sigaction(handled_signals[i], nullptr, &saved_actions[i]);
  // A signal the caller ignores (nohup, a background job) stays ignored.
  for (std::size_t i = 0; i < ending_signals.size(); ++i)
    if (saved_actions[i].sa_handler != SIG_IGN) install(ending_signals[i], on_ending_signal);
  install(SIGTSTP, on_stop);
  install(SIGCONT, on_continue);
  install(SIGWINCH, on_resize);
  take_over();
}

terminal::~terminal() {
  if (fault_ != terminal_fault::none) return;
  give_back();
  for (std::size_t i = 0; i < handled_signals.size(); ++i)
    ::sigaction(handled_signals[i], &saved_actions[i], nullptr);
  for (int& fd : wake_pipe) {
    ::close(fd);
    fd = -1;
  }
}

screen_size terminal::size() const {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
    return {80, 24};
  return {ws.ws_col, ws.ws_row};
}

key terminal::read_key(std::int32_t timeout_ms) {
  key out;
  for (;;) {
    if (redraw != 0) {
      redraw = 0;
      out.kind = key_kind::resize;
      return out;
    }
    if (!pending_.empty()) {
      std::size_t used = decode_key(pending_, enc_, true, out);
      if (used == 0 && !wait_for_input(escape_wait_ms))
        used = decode_key(pending_, enc_, false, out);
      if (used == 0) {
        if (redraw == 0 && !read_more(pending_)) used = decode_key(pending_, enc_, false, out);
        if (used == 0) continue;
      }
      pending_.erase(0, used);
      if (out.kind == key_kind::character && enc_ == encoding::gbk && out.text.size() > 1) {
        std::string utf8 = utf8_character(out.text);  // the screen's own text is UTF-8
        out.text = utf8.empty() ? "?" : std::move(utf8);
      }
      return out;
    }
    if (!wait_for_input(timeout_ms)) {
      out.kind = key_kind::timeout;
      return out;
    }
    if (redraw == 0 && !read_more(pending_)) {
      out.kind = key_kind::ended;
      return out;
    }
  }
}

void terminal::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {  // left non-blocking by another
      pollfd ready{STDOUT_FILENO, POLLOUT, 0};
      ::poll(&ready, 1, -1);
      continue;
    }
    if (n <= 0) throw io_failed{text::write_error, system_reason(n < 0 ? errno : EIO)};
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The whole process group stops, as the terminal's own Ctrl-Z would stop it:
// a shell or wrapper between zhcal and the user's shell stops too, so that
// the job is seen as stopped. The terminal is given back before: once the
// wrapper stops, the shell takes the terminal, and zhcal's own tcsetattr
// would then stop it by SIGTTOU, using up the SIGCONT of fg.
void terminal::suspend() {
  give_back();
  ::kill(0, SIGTSTP);
}

void terminal::interrupt() {
  give_back();
  std::signal(SIGINT, SIG_DFL);
  ::raise(SIGINT);
}

}  // namespace zhcal::console
