// event show|set|free
#include <algorithm>
#include <iostream>
#include <string>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

bool EventNumber(const CliContext& c, int& n) {
  return !c.args.empty() && ParseInt(c.args[0], n) && n >= 1 && n <= kMaxEvents;
}

// A value as one line of output. A value holding a control character (a stored line break could
// otherwise pass for a Field=value line of its own), or starting with a quote, is written between
// quotes with its quotes and backslashes escaped and its control characters as \n, \r, \t or \xHH;
// every other value is written as it stands.
std::string ShownValue(const std::string& value) {
  const auto isControl = [](unsigned char ch) { return ch < 0x20 || ch == 0x7F; };
  const bool plain =
      std::none_of(value.begin(), value.end(), [&](char ch) { return isControl(static_cast<unsigned char>(ch)); });
  if (plain && (value.empty() || value.front() != '"')) return value;
  std::string out = "\"";
  for (char ch : value) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') out += std::string("\\") + ch;
    else if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else if (ch == '\t') out += "\\t";
    else if (isControl(u)) {
      static const char kHex[] = "0123456789ABCDEF";
      out += std::string("\\x") + kHex[u >> 4] + kHex[u & 0xF];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

int Show(CliContext& c) {
  int n;
  if (c.args.size() != 1 || !EventNumber(c, n)) return kUsage;
  EventRecord r;
  try {
    r = Store().ReadSlot(n);
  } catch (const std::exception& e) {
    MsgBox(e.what(), Buttons::OK, Icon::Critical);
    return kError;
  }
  ListEventFields(
      r, [](void*, const std::string& name, const std::string& value) { std::cout << name << '=' << ShownValue(value) << '\n'; },
      nullptr);
  return kOK;
}

int Set(CliContext& c) {
  int n;
  if (c.args.size() < 2 || !EventNumber(c, n)) return kUsage;
  // The record as it is on file; it is saved through the ordinary save, so its components are
  // not touched unless the record is a control event.
  for (std::size_t i = 1; i < c.args.size(); ++i)
    if (c.args[i].find('=') == std::string::npos) return kUsage;
  if (!LoadEvent(n)) return kError;
  // Nothing is half-applied: a refused field or a damaged result puts the record back.
  const bool saved = ChangeEvent(n, "SetEvent", [&](EventRecord& r) {
    for (std::size_t i = 1; i < c.args.size(); ++i) {
      const auto eq = c.args[i].find('=');
      const std::string field = c.args[i].substr(0, eq), value = c.args[i].substr(eq + 1);
      int day = 0, month = 0, year = 0;
      const std::string problem = field == "EventDate" && !ParseDate(value, day, month, year)
                                      ? std::string(kInvalidDate)
                                      : SetEventField(r, field, value);
      if (!problem.empty()) {
        MsgBox(problem, Buttons::OK, Icon::Warning);
        return false;
      }
    }
    if (std::string damage = CheckEventRecord(r); !damage.empty()) {
      MsgBox("Not saved: " + damage, Buttons::OK, Icon::Warning);
      return false;
    }
    return true;
  });
  return saved ? kOK : kError;
}

int Free(CliContext& c) {
  int n;
  if (c.args.size() != 1 || !EventNumber(c, n)) return kUsage;
  return Store().FreeSlot(n) ? kOK : kError;
}

CliRegistrar r1({"event", "show"}, "event show N", Show);
CliRegistrar r2({"event", "set"}, "event set N Field=value ...", Set);
CliRegistrar r3({"event", "free"}, "event free N", Free);

}  // namespace
}  // namespace marvolt::cli
