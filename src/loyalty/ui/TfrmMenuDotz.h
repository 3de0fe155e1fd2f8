#pragma once
// The Dotz menu of the communication menu: the generation screen of the day files of chosen dates
// (enabled when the store takes part in a file-based programme) and the report of the points
// issued per day.
#include <QColor>

namespace TfrmMenuDotz {

void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});

} // namespace TfrmMenuDotz

namespace TfrmGerarArqDotz {

// True after a successful export.
bool ExibirForm();

} // namespace TfrmGerarArqDotz
