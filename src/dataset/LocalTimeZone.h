#pragma once

namespace torvel::LocalTimeZone {

// Names the workstation's own zone file in TZ when TZ is not set, before any
// date is converted. Without TZ the C library checks /etc/localtime on the
// disk at every local-time conversion, which made a million-row export spend
// a third of its time in the file system; with TZ naming the same file it is
// read once. The zone is the same either way; a zone changed while the
// program runs takes effect at its next start. A TZ the user set is kept.
void pinForRun();

} // namespace torvel::LocalTimeZone
