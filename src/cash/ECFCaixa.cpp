#include "cash/ECFCaixa.h"

namespace {

class ECFAusente : public ECFCaixa
{
public:
    bool VerificaECFLigado() override { return false; }
    bool ZPendente(bool &Pendente) override { Pendente = false; return false; }
    void EmitirReducaoZ() override {}
    bool AberturaDoDia(const QString &, const QString &) override { return false; }
    bool Suprimento(const QString &, const QString &, QString &) override { return false; }
    bool NumeroCupom(QString &COO) override { COO.clear(); return false; }
    bool UltimoItemVendido(int &Item, bool) override { Item = 0; return false; }
    bool CancelarCupom(const QString &) override { return false; }
    bool FecharCupomNFV(const QString &) override { return false; }
    bool EstornarCNFV() override { return false; }
    void PDVAtualizarGT(const QString &) override {}
};

ECFAusente g_ausente;
ECFCaixa *g_atual = nullptr;

} // namespace

ECFCaixa &ECFCaixa::atual()
{
    return g_atual ? *g_atual : static_cast<ECFCaixa &>(g_ausente);
}

void ECFCaixa::instalar(ECFCaixa *ecf)
{
    g_atual = ecf;
}
