#pragma once
// The lookup of the supplier invoices received into stock (ESTRECEBIMENTO): the filters of the
// lookup screen and their checks, the receipts they find, the stock departments and suppliers of a
// store, and one receipt's header, lines and totals for the invoice display.
#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace ConsultaNotaFiscal {

struct Filtro
{
    int Loja = 0;
    int Departamento = 0; // 0: "TODOS"
    int Fornecedor = 0;   // 0: every supplier
    // The dates as typed (dd/mm/yyyy); blank when nothing was typed.
    QString DataInicial, DataFinal;
};

// The field a refused filter sends the focus back to.
enum class CampoFiltro { Nenhum, Loja, DataInicial, DataFinal };

struct Recusa
{
    QString Aviso; // empty: the filter passes
    CampoFiltro Campo = CampoFiltro::Nenhum;
};

// The first check the filter fails, in the order the operator meets them.
Recusa ValidarFiltro(const Filtro &F);
// A date typed "dd/mm/yyyy"; invalid when it is not one. Blank means only the mask is left.
QDate LerData(const QString &texto);
bool DataEmBranco(const QString &texto);

struct Linha
{
    QDate REC_DATA;
    int FOR_CODIGO = 0;
    QString FOR_FANTASIA;
    int DPE_CODIGO = 0;
    QString REC_NOTAFISCAL, REC_SERIE;
};

// The receipts of a filter that passes, by date, supplier name, number and series. False when the
// query failed (told and logged).
[[nodiscard]] bool Listar(const Filtro &F, std::vector<Linha> &Linhas);

// The store's stock departments by description, "TODOS" (code 0) first.
[[nodiscard]] bool Departamentos(int Loja, QStringList &Descricoes, QList<int> &Codigos);

// The supplier's trade name in the store; false when there is no such supplier (or the query failed).
[[nodiscard]] bool NomeFornecedor(int Loja, int Codigo, QString &Nome);

struct ItemNota
{
    int Sequencia = 0;
    int ITE_CODIGO = 0;
    QString Descricao, Unidade;
    Currency Quantidade, ValorUnitario, ValorTotal;
};

// One receipt as its invoice display shows it.
struct Nota
{
    QDate REC_DATA;
    int FOR_CODIGO = 0;
    QString FOR_FANTASIA, REC_NOTAFISCAL, REC_SERIE;
    std::vector<ItemNota> Itens;
    Currency IcmsSubstituicao, TotalItens, TotalIpi, TotalNota, IcmsProprio;
};

// The receipt chosen on the lookup (store, date, supplier and number). False when it is gone or
// the query failed.
[[nodiscard]] bool LerNota(int Loja, const QDate &Data, int Fornecedor, const QString &Numero, Nota &N);

} // namespace ConsultaNotaFiscal
