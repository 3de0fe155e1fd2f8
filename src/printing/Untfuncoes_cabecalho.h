#pragma once
// Receipt header and footer, the standard ending of receipts and slips, and the page headers of
// the text reports. All write through Say into a job the caller opened.
#include <QDateTime>
#include <QString>

class ArquivoImpressao;
struct tImpressora;

// What the headers and slips print about the store, and the settings that shape them.
struct DadosLojaCupom
{
    QString sLOJ_FANTASIA;
    QString sLOJ_RAZAOSOCIAL;
    QString sLOJ_CNPJ;
    QString sLOJ_ENDERECO;
    QString sLOJ_COMPL;
    QString sLOJ_BAIRRO;
    QString sLOJ_CIDADE;
    QString sLOJ_UF;
    QString sLOJ_FONE;
    QString sLOJ_IDENTPJEX;
    QString sLOJ_IDENTPJEXLEGENDA;
    int iLOJ_NRESTABELECIMENTO = 0;
    QString sLOJ_NRESTABLEGENDA;
    bool ImprimirDadosLoja = false; // CFG_CABIMPRIMIRDADOSLOJA
    QString M1CabecCup;             // CFG_M1CABECCUP
    QString M1RodCup;               // CFG_M1RODCUP
    QString M2RodCup;               // CFG_M2RODCUP

    // From the central data module (store fields and settings).
    static DadosLojaCupom doModulo();
};

namespace Untfuncoes {

// Receipt width: 40 on a 40-column printer, 48 otherwise.
int LarguraCupom(const tImpressora &Impressora);

void CabecalhoCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora);
void CabecalhoCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosLojaCupom &Loja);
void RodapeCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora);
void RodapeCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosLojaCupom &Loja);
// The standard opening: the header first on a thermal printer.
void AberturaCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosLojaCupom &Loja);
// The standard ending: feed lines (thermal) or the header (dot-matrix), the cutter, then close.
void EncerramentoCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosLojaCupom &Loja);

void Cabecalho80Col(const QString &Titulo1, const QString &Titulo2, int Pagina, ArquivoImpressao &F, int &Linha,
                    const QDateTime &Momento = QDateTime::currentDateTime());
void Cabecalho48Col(const QString &Titulo1, const QString &Titulo2, ArquivoImpressao &F, int &Linha,
                    const QDateTime &Momento = QDateTime::currentDateTime());
void Cabecalho40Col(const QString &Titulo1, const QString &Titulo2, ArquivoImpressao &F, int &Linha,
                    const QDateTime &Momento = QDateTime::currentDateTime());

} // namespace Untfuncoes
