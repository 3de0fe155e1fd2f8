#pragma once
// The process's time zone named once, at start. With TZ unset the C library takes the system's
// zone (/etc/localtime) and asks the system for that file's state again on every conversion of a
// local date and time to an instant (mktime, which Qt calls for each local QDateTime): one system
// call for each timestamp a list reads or works out, thousands on a busy screen's refresh. Naming
// the same file in TZ (":/etc/localtime", which Qt reads as the system zone too) keeps the zone
// and its rules and spares the calls; a zone changed on the machine is seen at the next start.
namespace FusoHorario {

// Sets TZ to ":/etc/localtime" when it is unset; a TZ already given is kept. Called first thing
// in main, before any thread starts.
void fixar();

} // namespace FusoHorario
