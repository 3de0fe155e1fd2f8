#pragma once
// What the sale screens, the cash operations and the loyalty service clients share: the programme
// kinds, the request records handed to the clients and the answer of a consultation.
#include <QString>
#include <QStringList>
#include <vector>

// The outside loyalty programmes, in this order; the pending rows keep them as "QUIRM"/"GIVEX".
enum class TTpProgFide { tpfQuirm, tpfGivex };
QString TextoProgFide(TTpProgFide Tipo);

// The result of a consultation of a consumer's document.
enum class TRetoConsCli {
    rcFalse,       // not identified
    rcTrue,        // identified
    rcInternet,    // no connection: the sale is still marked, its data go later
    rcDocuNaoFide, // the document is not yet known to the programme
};

// One product line of a request.
struct THProdutos
{
    int ui_Prod = 0;
    QString us_ProdDesc;
    int ui_Quant = 0;        // thousandths (1 unit = 1000)
    int ui_ValorUnit = 0;    // cents
    double ur_Pontuacao = 0; // points needed
    QString us_ProdResg;     // "1" redeemed, "0" not
    bool ub_HabiTela = false;
};

// The base of every exchange.
class THPadrao
{
public:
    virtual ~THPadrao() = default;
    int ui_Loja = 0;
    QString us_Doc;     // digits only
    QString us_ChavInte;
    int ui_Servico = 0;
    QString us_excecoes; // what the service refused with

    void AddProd(int Prod, const QString &Desc, int Quant, int ValorUnit, double Pontuacao, const QString &Resg);
    void LimparProd() { m_prods.clear(); }
    int TotalProd() const { return int(m_prods.size()); }
    // The line at a zero-based index; null past the end.
    const THProdutos *RetoProd(int Index) const;

private:
    std::vector<THProdutos> m_prods;
};

// A finished sale sent to a programme.
class THDadosNota : public THPadrao
{
public:
    int ui_Ope = 0;
    QString us_IdenNota;
    qint64 ui_ValorNota = 0; // cents
    double ur_ValorNota = 0;
    int ui_PDV = 0;
    qint64 ui_HoraVend = 0;  // Unix seconds
    qint64 ui_ValorDesc = 0; // cents
    double ur_ValorResgate = 0;
    qint64 ui_ValorResgate = 0; // cents: the value redeemed in points
};

// The answer to a consultation; the product lines are the prizes on offer.
class THRetoConsCli : public THPadrao
{
public:
    bool ub_CliFideProg = false;
    double ur_PontAtual = 0;
    double ur_PontMini = 0;
    QString us_Cli;
    QString us_Docu;
};

// The lines of the failures of a resending run ("Data Caixa: ... - Motivo Rejeição: ..."): present
// only while a run goes on, the clients add to it only then.
using ListaFalhasFidelidade = QStringList;
