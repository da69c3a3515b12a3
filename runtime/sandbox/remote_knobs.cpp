/*
 * Sets the remote knobs from a scenario's words, one command to a call of Apply, or from a JSON
 * file in LoadFile. Both use the same parsers for the dependency status and the fetch words, so
 * they accept the same names. Neither clears the knobs first: commands and files add up, and a
 * later value for a key replaces the earlier one. Input refused part-way leaves the changes made
 * before the bad part in place.
 */
#include "runtime/sandbox/remote_knobs.h"

#include <cmath>
#include <stdexcept>
#include <string_view>
#include "runtime/sandbox/latency_word.h"
#include "runtime/scene/json_file.h"

namespace {
// A text is taken as it is because dump() would put quotes round it. Other values become their
// JSON text, which the typed reads parse again: 60 is kept as "60" and GetLong returns 60.
std::string ServerText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  return v.dump();  // true, 60, 5000000000, 0.5
}

// Does not return, so code after a failed check can rely on what was checked.
[[noreturn]] void Usage(const std::string& what) { throw std::invalid_argument(what); }

// Strips quotes only as a pair; a single quote mark alone is too short and stays.
std::string Unquoted(const std::string& w) {
  if (w.size() >= 2 && w.front() == '"' && w.back() == '"') return w.substr(1, w.size() - 2);
  return w;
}

// Each word sets either the task's outcome or the fetch status and leaves the other alone, so
// "faulted success" sets both. Of two words of the same kind, the later wins.
void ApplyFetchWord(RemoteKnobs& k, const std::string& w) {
  if (w == "completed") k.fetchTask = TaskOutcome::Completed;
  else if (w == "cancelled") k.fetchTask = TaskOutcome::Canceled;
  else if (w == "faulted") k.fetchTask = TaskOutcome::Faulted;
  else if (w == "success") k.fetchStatus = LastFetchStatus::Success;
  else if (w == "failure") k.fetchStatus = LastFetchStatus::Failure;
  else if (w == "pending") k.fetchStatus = LastFetchStatus::Pending;
  else Usage("fetch takes completed, cancelled, faulted, success, failure or pending, got " + w);
}
}  // namespace

bool ParseDependencyStatus(const std::string& name, DependencyStatus& out) {
  // Relies on the statuses being numbered without gaps from 0 with UnavailableOther last. `out` is
  // written only on a match, so an unknown name leaves the caller's knob as it was.
  for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
    auto s = static_cast<DependencyStatus>(i);
    if (name == DependencyStatusName(s)) return out = s, true;
  }
  return false;
}

void RemoteKnobs::Apply(const std::vector<std::string>& w) {
  const char* usage =
      "expected: remote KEY VALUE | remote unset KEY | remote throw KEY [\"message\"] | remote nothrow KEY | "
      "remote dependencies STATUS | remote defaults ok|throw [\"message\"] | "
      "remote fetch completed|cancelled|faulted|success|failure|pending... | remote latency SECONDS";
  // From here on w[0] and w[1] both exist.
  if (w.size() < 2) Usage(usage);
  const std::string& verb = w[0];
  if (verb == "dependencies") {
    if (w.size() != 2 || !ParseDependencyStatus(w[1], dependencies))
      Usage("dependencies takes Available, UnavailableDisabled, UnavailableInvalid, UnavilableMissing, "
            "UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating or UnavailableOther");
  } else if (verb == "defaults") {
    // SetDefaultsAsync takes an empty message to mean no error.
    if (w[1] == "ok" && w.size() == 2) defaultsError.clear();
    else if (w[1] == "throw" && w.size() <= 3) defaultsError = w.size() == 3 ? Unquoted(w[2]) : "Remote Config is not available";
    else Usage("expected: remote defaults ok | remote defaults throw [\"message\"]");
  } else if (verb == "fetch") {
    for (size_t i = 1; i < w.size(); ++i) ApplyFetchWord(*this, w[i]);
  } else if (verb == "latency") {
    if (w.size() != 2) Usage("expected: remote latency SECONDS");
    latency = ParseLatencyWord(w[1]);
  } else if (verb == "unset") {
    if (w.size() != 2) Usage("expected: remote unset KEY");
    server.erase(Unquoted(w[1]));
  } else if (verb == "throw") {
    if (w.size() < 2 || w.size() > 3) Usage("expected: remote throw KEY [\"message\"]");
    // Without a message, "throw speed" makes each read of that key fail with "value of speed
    // cannot be read".
    throwing[Unquoted(w[1])] = w.size() == 3 ? Unquoted(w[2]) : "value of " + Unquoted(w[1]) + " cannot be read";
  } else if (verb == "nothrow") {
    if (w.size() != 2) Usage("expected: remote nothrow KEY");
    throwing.erase(Unquoted(w[1]));
  } else {
    if (w.size() != 2) Usage(usage);
    // The verb is compared with its quotes still on and loses them only here, so a key named like
    // a command can be set by quoting it: "latency" 5 stores a server value, while latency 5 sets
    // the delay.
    server[Unquoted(verb)] = Unquoted(w[1]);
  }
}

void RemoteKnobs::LoadFile(const std::string& path) {
  nlohmann::json root = json_file::Read(path);
  if (!root.is_object()) json_file::Fail(path, "", "expected an object, got " + json_file::TypeName(root));
  json_file::RefuseUnknownKeys(path, root, "", {"dependencies", "defaultsError", "fetch", "latency", "values", "throwing"});
  std::string status = json_file::Get<std::string>(path, root, "", "dependencies", DependencyStatusName(dependencies));
  if (!ParseDependencyStatus(status, dependencies)) json_file::Fail(path, "/dependencies", "unknown dependency status \"" + status + "\"");
  defaultsError = json_file::Get<std::string>(path, root, "", "defaultsError", defaultsError);
  if (auto f = root.find("fetch"); f != root.end()) {
    if (!f->is_array()) json_file::Fail(path, "/fetch", "expected a list of words, got " + json_file::TypeName(*f));
    for (size_t i = 0; i < f->size(); ++i) {
      const auto& word = (*f)[i];
      // ApplyFetchWord knows nothing of the file, so its message is caught and reported with the
      // word's place; a bad second word is reported at /fetch/1.
      try {
        if (!word.is_string()) throw std::invalid_argument("expected a text, got " + json_file::TypeName(word));
        ApplyFetchWord(*this, word.get<std::string>());
      } catch (const std::invalid_argument& e) {
        json_file::Fail(path, "/fetch/" + std::to_string(i), e.what());
      }
    }
  }
  latency = json_file::Get<double>(path, root, "", "latency", latency);
  // Written as a negated range so that a NaN, which fails every comparison, would be refused too.
  if (!(latency >= 0 && latency <= kMaxLatency)) json_file::Fail(path, "/latency", "expected real seconds from 0 to 1000000");
  for (const char* table : {"values", "throwing"}) {
    auto t = root.find(table);
    if (t == root.end()) continue;
    if (!t->is_object()) json_file::Fail(path, std::string("/") + table, "expected an object, got " + json_file::TypeName(*t));
    // Both tables have the same shape and differ only in the map they are merged into; keys
    // already there and not named in the file stay.
    auto& into = std::string_view(table) == "values" ? server : throwing;
    for (auto it = t->begin(); it != t->end(); ++it) {
      // Null counts as primitive in nlohmann::json, so it has to be refused separately.
      if (!it->is_primitive() || it->is_null())
        json_file::Fail(path, std::string("/") + table + "/" + it.key(),
                        "expected true, false, a number or a text, got " + json_file::TypeName(*it));
      into[it.key()] = ServerText(*it);
    }
  }
}
