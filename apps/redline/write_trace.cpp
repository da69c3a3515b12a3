#include "apps/redline/write_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "apps/redline/prefs_listing.h"
#include "runtime/storage/active_prefs_store.h"

namespace {

int traceFd = -1;  // the one trace of this process; main thread only

void Append(const std::string& line) {
  // A short write leaves a line the checker reads as torn, which it treats as not written.
  [[maybe_unused]] ssize_t written = ::write(traceFd, line.data(), line.size());
}

void OnWrite(const std::string& key, const PrefValue& value, bool done) {
  Append(done ? std::string("done\n") : "set\t" + PrefLine(PrefEntry::Of(key, value)) + "\n");
}

}  // namespace

WriteTrace::WriteTrace(const std::string& file) {
  traceFd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (traceFd < 0) throw std::runtime_error("cannot create write trace " + file + ": " + std::strerror(errno));
  SetPrefsWriteObserver(&OnWrite);
}

WriteTrace::~WriteTrace() {
  SetPrefsWriteObserver(nullptr);
  ::close(traceFd);
  traceFd = -1;
}
