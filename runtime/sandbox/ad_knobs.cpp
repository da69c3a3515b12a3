/*
 * Keeps one behaviour record per network and format, and changes it from two sources: JSON files
 * through LoadFile and ReadBehaviour, and single key=value texts through Apply. The constructor
 * fills the map with the whole fixed set of pairs, so later lookups find entries but never add
 * them, and a pair outside the set throws. Both sources use the same word parsers for outcome and
 * order.
 */
#include "runtime/sandbox/ad_knobs.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include "runtime/scene/json_file.h"

namespace {
std::string Key(const std::string& n, const std::string& f) { return n + "." + f; }

// The result says whether the word was understood, not whether it meant yes. On an unknown word
// `out` stays untouched, so Apply can pass a live field and still throw without having changed it.
// Case matters: "Yes" is not understood.
bool ParseBool(const std::string& v, bool& out) {
  if (v == "yes" || v == "true" || v == "on") return out = true, true;
  if (v == "no" || v == "false" || v == "off") return out = false, true;
  return false;
}

double ParseSeconds(const std::string& key, const std::string& v) {
  // One trailing s is dropped, so "2.5s" reads as 2.5, while "2ms" becomes "2m" and is refused at
  // the m.
  std::string digits = !v.empty() && v.back() == 's' ? v.substr(0, v.size() - 1) : v;
  char* end = nullptr;
  double d = std::strtod(digits.c_str(), &end);
  // An empty text needs its own test, because strtod stops on the terminator at once and that
  // looks like a full parse. The isfinite test is there because strtod also accepts "inf" and
  // "nan", and nan would pass the d < 0 test.
  if (digits.empty() || *end != '\0' || !std::isfinite(d) || d < 0)
    throw std::invalid_argument(key + " takes seconds (0 or more), got \"" + v + "\"");
  return d;
}

ShowOutcome ParseOutcome(const std::string& v) {
  if (v == "watched") return ShowOutcome::Watched;
  if (v == "closed") return ShowOutcome::ClosedEarly;
  if (v == "failed") return ShowOutcome::DisplayFailed;
  throw std::invalid_argument("outcome is watched, closed or failed, got \"" + v + "\"");
}

DeliveryOrder ParseOrder(const std::string& v) {
  if (v == "normal") return DeliveryOrder::Normal;
  if (v == "reordered") return DeliveryOrder::Reordered;
  throw std::invalid_argument("order is normal or reordered, got \"" + v + "\"");
}
}  // namespace

const std::vector<std::string>& AdKnobs::Networks() {
  static const std::vector<std::string> n{"admob", "max"};
  return n;
}

const std::vector<std::string>& AdKnobs::Formats(const std::string& network) {
  static const std::vector<std::string> admob{"interstitial", "rewarded", "rewardedinterstitial", "appopen", "banner", "mrec"};
  static const std::vector<std::string> max{"interstitial", "rewarded", "appopen", "banner", "mrec"};
  static const std::vector<std::string> none;
  // The lists are static, so the returned reference stays valid. An unknown network gets the list
  // without formats, which makes Serves answer false instead of throwing.
  return network == "admob" ? admob : network == "max" ? max : none;
}

bool AdKnobs::Serves(const std::string& network, const std::string& format) {
  for (const auto& f : Formats(network))
    if (f == format) return true;
  return false;
}

AdKnobs::AdKnobs() {
  for (const auto& n : Networks())
    for (const auto& f : Formats(n)) {
      AdBehaviour b;
      b.network = n == "admob" ? "Google AdMob" : "AppLovin";
      behaviours_[Key(n, f)] = b;
    }
}

const AdBehaviour& AdKnobs::Get(const std::string& network, const std::string& format) const {
  auto it = behaviours_.find(Key(network, format));
  if (it == behaviours_.end()) throw std::invalid_argument("no ad format " + Key(network, format));
  return it->second;
}

// Built on the const lookup rather than the other way round: casting the result back is
// safe because this object is not const here, while casting `this` in Get would not be.
AdBehaviour& AdKnobs::Edit(const std::string& network, const std::string& format) {
  return const_cast<AdBehaviour&>(static_cast<const AdKnobs&>(*this).Get(network, format));
}

void AdKnobs::Apply(const std::string& network, const std::string& format, const std::string& setting) {
  // The first = splits the text, so a value may contain more of them: "network=a=b" sets the name
  // to "a=b". An = at the very start would mean an empty key and is refused.
  size_t eq = setting.find('=');
  if (eq == std::string::npos || eq == 0) throw std::invalid_argument("expected key=value, got \"" + setting + "\"");
  std::string key = setting.substr(0, eq), value = setting.substr(eq + 1);
  // Looked up before the key is examined, so an unknown format is reported ahead of an unknown
  // setting.
  AdBehaviour& b = Edit(network, format);
  if (key == "fill") {
    if (!ParseBool(value, b.fill)) throw std::invalid_argument("fill is yes or no, got \"" + value + "\"");
  } else if (key == "latency") {
    b.latency = ParseSeconds(key, value);
  } else if (key == "error") {
    char* end = nullptr;
    // The number must use up the whole text: in base 10, "0x10" stops at the x and is refused,
    // while "-3" is accepted.
    long code = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0') throw std::invalid_argument("error takes a whole number, got \"" + value + "\"");
    b.errorCode = static_cast<int>(code);
  } else if (key == "outcome") {
    b.outcome = ParseOutcome(value);
  } else if (key == "length") {
    b.length = ParseSeconds(key, value);
  } else if (key == "revenue") {
    char* end = nullptr;
    // Unlike the times, revenue may be negative; it only has to be a finite number with nothing
    // after it.
    double d = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !std::isfinite(d)) throw std::invalid_argument("revenue takes a number, got \"" + value + "\"");
    b.revenue = d;
  } else if (key == "network") {
    b.network = value;  // underscores stand for blanks, so "Google_AdMob_" is "Google AdMob "
    for (char& c : b.network)
      if (c == '_') c = ' ';
  } else if (key == "refresh") {
    b.refresh = ParseSeconds(key, value);
  } else if (key == "order") {
    b.order = ParseOrder(value);
  } else if (key == "duplicate") {
    if (!ParseBool(value, b.duplicate)) throw std::invalid_argument("duplicate is yes or no, got \"" + value + "\"");
  } else {
    throw std::invalid_argument("unknown ad setting \"" + key +
                                "\" (fill, latency, error, outcome, length, revenue, network, refresh, order, duplicate)");
  }
}

// Passes each field's present value as the fallback of its read, so a file changes just the
// settings it names and the rest keep what the constructor, an earlier file or Apply gave them.
void AdKnobs::ReadBehaviour(const std::string& path, const nlohmann::json& j, const std::string& pointer, AdBehaviour& b) {
  if (!j.is_object()) json_file::Fail(path, pointer, "expected an object, got " + json_file::TypeName(j));
  // This list must match the keys read below. Apply has its own chain of the same names and
  // repeats them in its error text, so a new setting has to be added in all of these places.
  json_file::RefuseUnknownKeys(
      path, j, pointer, {"fill", "latency", "error", "outcome", "length", "revenue", "network", "refresh", "order", "duplicate"},
      "ad setting");
  // Adds the lower bound that a plain number read lacks, and reports a negative value at its own
  // position, such as /max/banner/latency.
  auto seconds = [&](const char* key, double fallback) {
    double v = json_file::Get<double>(path, j, pointer, key, fallback);
    if (v < 0) json_file::Fail(path, pointer + "/" + key, "expected 0 or more seconds");
    return v;
  };
  b.fill = json_file::Get<bool>(path, j, pointer, "fill", b.fill);
  b.latency = seconds("latency", b.latency);
  b.errorCode = json_file::Get<int>(path, j, pointer, "error", b.errorCode);
  b.length = seconds("length", b.length);
  b.revenue = json_file::Get<double>(path, j, pointer, "revenue", b.revenue);
  // Taken as written: replacing underscores with blanks belongs to Apply alone, since a JSON
  // string can hold blanks itself.
  b.network = json_file::Get<std::string>(path, j, pointer, "network", b.network);
  b.refresh = seconds("refresh", b.refresh);
  b.duplicate = json_file::Get<bool>(path, j, pointer, "duplicate", b.duplicate);
  // The word parsers know nothing of files, so what they throw is caught here and reported again
  // with the file's path.
  try {
    if (j.contains("outcome")) b.outcome = ParseOutcome(json_file::Get<std::string>(path, j, pointer, "outcome", ""));
    if (j.contains("order")) b.order = ParseOrder(json_file::Get<std::string>(path, j, pointer, "order", ""));
  } catch (const std::invalid_argument& e) {
    json_file::Fail(path, pointer + (j.contains("order") && !j.contains("outcome") ? "/order" : "/outcome"), e.what());
  }
}

void AdKnobs::LoadFile(const std::string& path) {
  nlohmann::json root = json_file::Read(path);
  if (!root.is_object()) json_file::Fail(path, "", "expected an object, got " + json_file::TypeName(root));
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& key = it.key();
    std::string pointer = "/" + key;
    if (key == "consent") {
      const auto& c = *it;
      if (!c.is_object()) json_file::Fail(path, pointer, "expected an object, got " + json_file::TypeName(c));
      consent.status = json_file::Get<std::string>(path, c, pointer, "status", consent.status);
      if (consent.status != "unknown" && consent.status != "notrequired" && consent.status != "required" &&
          consent.status != "obtained")
        json_file::Fail(path, pointer + "/status", "expected unknown, notrequired, required or obtained");
      consent.formAvailable = json_file::Get<bool>(path, c, pointer, "formAvailable", consent.formAvailable);
      consent.updateError = json_file::Get<int>(path, c, pointer, "updateError", consent.updateError);
      consent.formError = json_file::Get<int>(path, c, pointer, "formError", consent.formError);
    } else if (key == "maxUserConsent") {
      // This value sits directly at the top level, so it is read from root with an empty pointer,
      // while the consent settings are read from their own object.
      maxUserConsent = json_file::Get<bool>(path, root, "", "maxUserConsent", maxUserConsent);
    } else if (key == "admob" || key == "max") {
      if (!it->is_object()) json_file::Fail(path, pointer, "expected an object, got " + json_file::TypeName(*it));
      for (auto f = it->begin(); f != it->end(); ++f) {
        // Asked before Edit, whose own exception for an unknown pair would name neither the file
        // nor the position in it.
        if (!Serves(key, f.key())) json_file::Fail(path, pointer + "/" + f.key(), key + " serves no format \"" + f.key() + "\"");
        ReadBehaviour(path, *f, pointer + "/" + f.key(), Edit(key, f.key()));
      }
    } else {
      json_file::Fail(path, pointer, "unknown key \"" + key + "\" (admob, max, consent, maxUserConsent)");
    }
  }
}
