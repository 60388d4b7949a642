#pragma once

#include "output/Formulardaten.h"
#include "register/Pruefergebnis.h"

#include <QDate>

#include <functional>

/** The salary office's rules for a row before it becomes a change notification. */
namespace Exportpruefung {

/** A date in the German short form (d.M.yyyy, also with a two-digit year); nothing when it is none. */
std::optional<QDate> LiesDatum(const QString& text);

/**
 * The salary office's rules for the form data of a row: passes, or refused with the message ("Fehler: …")
 * of the first rule it breaks. Month lines without hours are passed over. Reads nothing but its input.
 */
tPruefergebnis PruefeKollegendaten(
    const tKolMAZOFDaten& daten, const tZOFParameter& parameter, const std::function<QDate()>& heute = [] { return QDate::currentDate(); });

/** Marks the month lines without hours not valid: the form shows none of them. */
void MarkiereLeereMonate(tKolMAZOFDaten& daten);

/**
 * Whether the row's PDF file can be written where its name puts it: not open in another program, the
 * folder exists and takes files, the name fits the file system. Passes, or the message the export would
 * end with. Only the export asks this: it is a question of the moment, and of the file system.
 */
tPruefergebnis PruefeAblage(const QString& datei);

} // namespace Exportpruefung
