#pragma once
// The loyalty programmes as the sale screens and the cash operations see them: the switches, the
// requests of a sale that a programme has not taken yet (FIDELIDADEREQUISICAO), their resending,
// the guard against cancelling a sale a programme already holds, and the status of the promotional
// coupons kept with a sale.
#include "loyalty/Untprogfide.h"

#include <QDate>
#include <QList>
#include <QString>

class TMDCore;
namespace HttpExchange {
struct Resultado;
}

namespace Fidelidade {

// One sale of the store.
struct ChaveVenda
{
    int loja = 0;
    QDate data;
    int controle = 0;
};

// The programme's switch ("S", any case, in CFG_QUIRMFIDELIDADE or CFG_FIDELIDADEZUNT).
bool ProgramaLigado(TMDCore &m, TTpProgFide Tipo);
// Some programme (coupons, Quirm or Givex) is on: what asks for the resending at the cash operations.
bool AlgumProgramaLigado(TMDCore &m);

// Adds a pending row to the sale (the next FID_CODIGO), in a transaction of its own; its number,
// 0 when the database refused it (already reported).
[[nodiscard]] int SalvTabeLogFide(TMDCore &m, const ChaveVenda &Venda, const QString &Url, const QString &Json,
                                  TTpProgFide Tipo, const QString &Retorno);
// Replaces the answer of one pending row (the intent written before a request becomes its failure).
[[nodiscard]] bool AtualizarTabeLogFide(TMDCore &m, const ChaveVenda &Venda, int FID_CODIGO, const QString &Retorno);
// Removes every pending row of the programme from the sale: the programme holds it.
[[nodiscard]] bool ExclTabeLogFide(TMDCore &m, const ChaveVenda &Venda, TTpProgFide Tipo);
// The sale's pending rows of the programme; -1 when they could not be read.
int PendentesDaVenda(TMDCore &m, const ChaveVenda &Venda, TTpProgFide Tipo);

// The line of a sale that failed in a resending run.
QString LinhaFalha(const ChaveVenda &Venda, const QString &Motivo);

// What went wrong in one exchange with a service, as the operator reads it; empty when the service
// answered (HTTP 200).
QString FalhaTroca(const HttpExchange::Resultado &r);
// A failed exchange with the programme `Programa` ("Zunt", "Givex"): told when `Exibir`, logged,
// and for a sale its line added to the run's list (when there is one) and its intent row
// (`FID_CODIGO` `Intencao`) given the error.
void RegistrarFalhaTroca(TMDCore &m, const QString &Programa, const QString &Erro, const QString &Url, int TipoRequ, bool Exibir,
                         const ChaveVenda *Venda, int Intencao, ListaFalhasFidelidade *Lista);

// How a resending run ended.
enum class Reenvio {
    NadaPendente, // no finished sale has a row of the programme (or the programme is off)
    Enviado,      // every pending sale went through
    ComFalhas,    // some were refused or failed: the operator saw their lines, their rows stay
    SemConexao,   // the service did not answer: nothing sent, the operator told
    Erro,         // the pending sales could not be read (reported)
};

// Resends the finished sales that still have pending rows of the programme: of the dates given,
// or of every date when none is.
[[nodiscard]] Reenvio EnviVendProgFide(TMDCore &m, TTpProgFide Tipo, const QList<QDate> &Datas = {});
// Both programmes, Quirm first: what the cash opening, reduction, closing and day close run.
void EnviVendProgFideTodos(TMDCore &m);

// False when the sale may not be cancelled any more: a programme already took it (the operator is
// told); a sale still pending, or never marked, may be cancelled.
[[nodiscard]] bool VeriVendQurmTran(TMDCore &m, int VEN_CONTROLE, const QDate &CAI_DATA);

// Marks the coupons kept with the sale (VENDACUPOMPROMOCIONAL) consumed or free again.
[[nodiscard]] bool MarcarCuponsDaVenda(TMDCore &m, const ChaveVenda &Venda, bool Consumido);
// The cancelled sale's coupons become free again and leave the sale.
[[nodiscard]] bool CancelarVendaCupomFidelidade(TMDCore &m, const ChaveVenda &Venda);

} // namespace Fidelidade
