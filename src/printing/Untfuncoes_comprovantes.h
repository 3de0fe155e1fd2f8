#pragma once
// Cash slips: supply, withdrawal, credit voucher, safe withdrawal and the cash-difference voucher.
// Each has a layout on an open job (plain inputs, for tests) and the operation that prints it on
// the printer of its report code.
#include "core/Currency.h"
#include "printing/Untfuncoes_cabecalho.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

class ArquivoImpressao;
struct tImpressora;

// Terminal, cash opening and operator printed on the slips.
struct DadosCaixaCupom
{
    int PDV_CODIGO = 0;
    QDate CAI_DATA;
    int CAI_ABERTURA = 0;
    QString FUN_NOME;
    QString Simbolo;     // sMOE_SIMBOLO
    QTime Hora;          // the time printed on the slip
    DadosLojaCupom Loja;
    static DadosCaixaCupom doModulo();
};

// A withdrawal as recorded: its control, history, total and the amount of each payment method.
struct SangriaCupom
{
    int SAN_CONTROLE = 0;
    QString SAN_HISTORICO;
    Currency SAN_VLRTOTAL;
    std::vector<std::pair<QString, Currency>> Finalizadores; // FIN_NOME, SAF_VALOR
};

// One cash withdrawal collected by the armoured car.
struct RetiradaSangriaCupom
{
    QString SAN_HISTORICO;
    int CAI_OPERADOR = 0;
    QDateTime SAN_DTHR;
    Currency SAN_VLRTOTAL;
};

namespace Untfuncoes {

void EscreverSuprimento(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCaixaCupom &c,
                        int Controle, const QString &Historico, Currency Valor);
void EscreverSangria(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCaixaCupom &c,
                     const SangriaCupom &s);
// c: the sale's terminal, cash date and opening; Emissao: the voucher's issue time.
void EscreverContraVale(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCaixaCupom &c,
                        int Numero, const QDateTime &Emissao, Currency Valor, const QString &M1CabCVale);
// The lines of the safe-withdrawal slip (40 wide), copy 1 or 2.
QStringList LinhasRetiradaCofre(int Copia, int RCO_CODIGOGERAL, const QDateTime &Emissao, const QString &Fantasia,
                                const std::vector<RetiradaSangriaCupom> &Sangrias, const QString &CAI_GERENTE);
// The lines of the cash-difference voucher, 40 columns on every printer: the authorisation in
// words wrapped at blanks.
QStringList LinhasValeFechamentoCaixa(Currency Diferenca, const QDate &DataCaixa, const QString &Operador,
                                      const QString &Fantasia);

void ImprimirSuprimento(int Controle, const QString &Historico, Currency Valor);
// Copies from CFG_NUMEROVIASSANGRIA.
void ImprimirSangria(const SangriaCupom &Sangria);
// Origin: sale type 1 to 5, or 10 for a customer-account payment. The sale row (cdsVenda) gives
// terminal, date and opening when a sale is open; otherwise the terminal's own.
void ImprimirContraVale(int Numero, const QDateTime &Emissao, Currency Valor, int Origem);
int CodigoRelatorioContraVale(int Origem);
// The safe-withdrawal slip in two copies (report 101, no retry question); true when a copy printed.
// The cash day reads the collection, its withdrawals and the supervisor and passes them here.
bool ImprimirRetiradaCofre(int RCO_CODIGOGERAL, const QDateTime &Emissao,
                           const std::vector<RetiradaSangriaCupom> &Sangrias, const QString &CAI_GERENTE);
// The cash-difference voucher (report 102); an error shows "Problemas na Impressão: " and answers false.
bool ImprimirValeFechamentoCaixa(Currency Diferenca, const QDate &DataCaixa, const QString &Operador);
// Prints lines on a data-module slip printer (no retry question): lines (a line wider than the
// profile's columns wrapped at blanks), feed, cutter; true when printed.
bool ImprimirLinhasSemPergunta(int REL_CODIGO, const QStringList &Linhas);

} // namespace Untfuncoes
