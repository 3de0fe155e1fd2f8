#pragma once
// The printer profile of one document on this terminal, and the report codes that select it.
#include "printing/PaginaCodigo.h"

#include <QString>

struct tImpressora
{
    QString Porta;            // where the text goes; empty: no printer for the document
    QString Termica;          // "S": thermal roll printer with cutter
    int TipoColuna = 0;       // 1 = 40, 2 = 48, 3 = 80 columns
    int ColunaComprimida = 0; // condensed width: 1 = 54, 2 = 60, 3 = 80, 4 = 137
    QString Gaveta;           // drawer command (read by the drawer operations themselves)
    QString CMDGuilhotina;    // decoded commands below
    QString AExpandido;
    QString DExpandido;
    QString ExpandLinha;      // "S": repeat the expanded command on every line (as stored)
    QString ANegrito;
    QString DNegrito;
    QString AComprimido;
    QString DComprimido;
    int AjusteBobina = 0;     // lines fed between two documents
    int Verificacao = 0;      // 0 none, 1 dual-printer status check
    bool ImpWindows = false;  // produced through the report engine
    QString ImpArquivo;       // the report's template file
    bool ImpPreview = false;
    QString Beep;
    bool ImpressoraSelecionada = false;
    bool PausaImpressao = false;
    PaginaCodigo Pagina = PaginasCodigo::Padrao; // the character table the text is printed in
};

// Report codes (REL_CODIGO) of the documents printed here.
namespace RelatorioImpressao {
enum : int {
    CupomBalcao = 1,
    ContraValeBalcao = 2,
    CancelamentoBalcao = 3,
    CupomDelivery = 4,
    ContraValeDelivery = 5,
    CancelamentoDelivery = 6,
    CanhotoDelivery = 7,
    CupomMesa = 8,
    ContraValeMesa = 9,
    CancelamentoMesa = 10,
    CancelamentoLanctoMesa = 11,
    CancelamentoCartao = 12,
    CancelamentoLanctoCartao = 13,
    CupomCartao = 14,
    ContraValeCartao = 15,
    ContraValeManual = 16,
    Suprimento = 18,
    Sangria = 19,
    ContraValeContaCliente = 57,
    FechatoEntregador = 68,
    CupomSenha = 74,
    CartoesAbertos = 86,
    ComprovanteDoacao = 88,
    ComprovanteContaCliente = 93,
    RetiradaCofre = 101,
    ValeFechamentoCaixa = 102,
};
}
