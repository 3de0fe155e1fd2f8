#pragma once
// The product movement by cash operator: the pieces its summary and its by-date text share, and
// the by-date text itself.
#include "reports/Controle.h"
#include "reports/EscritaTexto.h"

namespace Controle {

// The report header at width w: the 80-column one with the page number, the 48- or 40-column one.
void CabecalhoLargura(Escrita &e, int w, const Cabecalho &c, const QString &titulo80, const QString &titulo48, const QString &titulo40);
// A total line at width w: the label, the quantity and the amount (with `mascara`), right-aligned
// in the widths of the layout (with a product filter the rows are operators).
QString TotalOperador(int w, bool porProduto, const QString &rotulo, double qtde, Currency valor, const char *mascara);
// The detail line(s) of row i at width w; descricao40: the description's width at 40 columns.
void LinhasOperador(Escrita &e, int w, bool porProduto, const Relatorios::Tabela &t, int i, int descricao40);

// By operator and cash date (rows of MovimentoOperador(f, true)): per date, per operator, the
// products (or, with a product filter, the operators), with operator, date and grand totals.
// largura 40, 48 or 80; impressora: the printed copy (80 columns break pages after 58 lines).
void TextoMovimentoOperadorData(ArquivoImpressao &F, const tImpressora &imp, const CabecalhoOperador &c, int largura, bool impressora,
                                bool porProduto, const Relatorios::Tabela &t);

} // namespace Controle
