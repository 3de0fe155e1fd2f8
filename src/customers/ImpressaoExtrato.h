#pragma once
// The account statements on paper: the printer profile of the statement's report, its checks, the
// store header (before the lines on a thermal printer, after them on any other) and the cutter.
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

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

// How a statement heads and ends its job, where it differs from the common one.
struct Forma
{
    bool cabecalho = true;                 // the store's receipt header (none at all when false)
    bool corte = true;                     // the cutter after the lines, when the profile has one
    bool cabecalhoAntesNaoTermica = false; // the header before the lines on a non-thermal printer and
                                           // after them on a thermal one (the agreement reports per period
                                           // and per customer), instead of the reverse
    bool expandidoPrimeiro = false;        // at 40 columns the profile's expanded-off sequence opens the job,
                                           // before the header, so no expanded print left over runs on
    bool semCabecalhoTermica = false;      // a thermal printer gets no header (the common form without
                                           // header and cutter of its own)
};
[[nodiscard]] bool Imprimir(int relatorio, const Linhas &linhas, const Forma &forma);

// The parts of a job in their order, for a thermal printer or not, with a cutter or not, at that width.
enum class Parte { Expandido, Cabecalho, Linhas, Corte };
std::vector<Parte> Ordem(const Forma &forma, bool termica, bool temCorte, int largura);

} // namespace ImpressaoExtrato
