// The cash day's printer commands through the fiscal printer facade, on this terminal's model.
#include "cash/ECFCaixa.h"

#include "core/TMDCore.h"
#include "sale/model/TMD.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_reducaoz.h"

namespace {

int modelo()
{
    TMD &m = *MD;
    return m.iECF;
}

class ECFUntecf : public ECFCaixa
{
public:
    bool VerificaECFLigado() override { return Untecf::VerificaECFLigado(modelo()); }
    bool ZPendente(bool &Pendente) override { return Untecf::ZPendente(modelo(), Pendente); }
    void EmitirReducaoZ() override { Untecf::EmitirReducaoZ(); }
    bool AberturaDoDia(const QString &Valor, const QString &Forma) override
    {
        return Untecf::AberturaDoDia(modelo(), Valor, Forma);
    }
    bool Suprimento(const QString &Valor, const QString &Forma, QString &COO) override
    {
        return Untecf::Suprimento(modelo(), Valor, Forma, COO);
    }
    bool Sangria(const QString &Valor, QString &COO) override { return Untecf::Sangria(modelo(), Valor, COO); }
    bool NumeroCupom(QString &COO) override { return Untecf::NumeroCupom(modelo(), COO); }
    bool NumeroGNF(QString &GNF) override { return Untecf::NumeroGNF(modelo(), GNF); }
    bool DataMovimento(QString &Data) override { return Untecf::DataMovimento(modelo(), Data, false); }
    bool UltimoItemVendido(int &Item, bool ExibirMsg) override { return Untecf::UltimoItemVendido(modelo(), Item, ExibirMsg); }
    bool CupomAberto(bool &Aberto) override
    {
        if (!Untecf::VerificaECFLigado(modelo()))
            return false;
        Aberto = Untecf::CupomFiscalAberto(modelo());
        return true;
    }
    bool CancelarCupom(const QString &COO) override { return Untecf::CancelarCupom(modelo(), false, COO, false, true); }
    bool FecharCupomNFV(const QString &Tipo) override { return Untecf::FuncFecharCupomNFV(modelo(), Tipo); }
    bool EstornarCNFV() override { return Untecf::EstornarCNFV(modelo(), QString(), QString(), QString(), true); }
    void PDVAtualizarGT(const QString &Flag) override { Untecf::PDVAtualizarGT(Flag); }
};

} // namespace

ECFCaixa &ECFCaixa::facade()
{
    static ECFUntecf f;
    return f;
}
