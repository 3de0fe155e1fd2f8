#pragma once
// The account statements on paper: the printer profile of the statement's report, its checks, the
// store header (before the lines on a thermal printer, after them on any other) and the cutter.
#include <QStringList>
#include <functional>
#include <optional>

struct tImpressora;

namespace ImpressaoExtrato {

// The lines for the profile's width (40 when its column type is 1, else 48); empty or nullopt
// prints nothing.
using Linhas = std::function<std::optional<QStringList>(int largura, const tImpressora &imp)>;

// False when nothing was printed: no printer for the report (silently), no port or a report-engine
// profile (with their messages), no lines, or a job that could not be opened.
// Without `cabecalhoECorte` a thermal printer gets neither the store header before the lines nor the
// cutter after them (a statement that heads and cuts nothing of its own).
[[nodiscard]] bool Imprimir(int relatorio, const Linhas &linhas, bool cabecalhoECorte = true);

} // namespace ImpressaoExtrato
