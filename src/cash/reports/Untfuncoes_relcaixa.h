#pragma once
// The cash reports of one opening: the reduction report (text, or a management report on the
// fiscal printer), the closing report, and the redemption of the credit vouchers at reduction.
#include "core/Currency.h"

#include <QDate>
#include <QString>

namespace Untfuncoes {

struct ParamReducaoCaixa
{
    int LOJ_CODIGO = 0;
    int PDV_CODIGO = 0;
    QDate CAI_DATA;
    int CAI_ABERTURA = 0;
    bool ImprimirMovProduto = false;
    bool ExibirValores = true;
    bool ExibirValoresZerados = false;
    bool ImprimirFlashEstoque = false;
    QString TipoSaida = QStringLiteral("I"); // "I" report printer, "V" file
    QString Arquivo;                          // the file in mode "V"
    bool Parcial = false;                     // partial view of an opening still open
};

// False only when mode "I" finds no printer port for the report (the operator is told).
[[nodiscard]] bool ImprimirReducaoCaixa(const ParamReducaoCaixa &p);

// The same report as a management report on the fiscal printer (TipoSaida, Arquivo and Parcial
// are not used). False when the printer refused a line (the management report is left open)
// or did not open the management report.
[[nodiscard]] bool ImprimirReducaoFiscal(const ParamReducaoCaixa &p);

struct ParamFechato
{
    int LOJ_CODIGO = 0;
    int PDV_CODIGO = 0;
    QDate CAI_DATA;
    int CAI_ABERTURA = 0;
    QString TipoSaida = QStringLiteral("V"); // "V" file to view, "G" integration file, "I" printer
    QString Arquivo{};
    bool ExibirValoresZerados = false;
    bool FlashEstoque = false;
    int Largura = 80;                        // columns of a file ("V", "G"): 48 for the fiscal printer
};

struct ResultadoFechato
{
    bool escrito = false;  // the cash count section was reached
    Currency Diferenca;    // counted less expected
    QString Operador;      // the opening's operator
};

[[nodiscard]] ResultadoFechato ImprimirFechato(const ParamFechato &p);

// Marks received the credit vouchers taken in the opening's finished sales (Origem "V") or in
// its customer-account payments that are not cancelled ("P"), on the main transaction that the
// caller commits. Any other origin is refused (false).
[[nodiscard]] bool BaixarContraVale(const QString &Origem, const QDate &CAI_DATA, int CAI_ABERTURA, int PDV_CODIGO);

// A product level's technical sheet valued with the stock movements of its sales (ESTVENDA) of
// the department on the date: the sums of the sheet's quantities times the movements' unit value
// and times their average cost, zero when there are none. A terminal or opening of 0 takes all;
// with both 0 only closed openings count. False when the query failed (told by the database).
[[nodiscard]] bool CustoItem(int LOJ_CODIGO, const QDate &CAI_DATA, int PDV_CODIGO, int CAI_ABERTURA, int DPE_CODIGO, int PRO_CODIGO,
                             int PNI_NIVEL, Currency &TotVlrUnit, Currency &TotCustoMedio);

// A text report file as a person reads it: the file holds the text as it goes to the printer (its
// code page, CR LF line ends); the text comes back with one line feed a line. Empty when the file
// cannot be read.
QString TextoArquivoRelatorio(const QString &Arquivo);
// The copy of a text report kept for the store's own computer: the same text in UTF-8 with one
// line feed a line, written through the atomic writer (its accents read right in any editor
// there). False with the reason when the report cannot be read or the copy cannot be written.
[[nodiscard]] bool SalvarCopiaRelatorio(const QString &Arquivo, const QString &Destino, QString &Erro);

} // namespace Untfuncoes
