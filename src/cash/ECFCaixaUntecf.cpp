// The cash day's printer commands through the fiscal printer facade, on this terminal's model.
#include "cash/ECFCaixa.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "fiscal/ecf/Untecf_reducaoz.h"

namespace {

// The model code is read from the current module's identity on each call instead of being kept, so
// the one shared object below follows the identity as it stands at that moment.
int modelo()
{
    TMDCore &m = ModuloAtual();
    return MDIdentity(m).iECF;
}

// Keeps no state of its own: nearly every method adds modelo() to the arguments and hands back the
// facade's answer. CupomAberto and RegistrarDocumento are the ones with steps of their own.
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
    bool VendaBruta(QString &Valor) override { return Untecf::VendaBruta(modelo(), Valor, false); }
    bool DataMovimento(QString &Data) override { return Untecf::DataMovimento(modelo(), Data, false); }
    bool DataHoraImpressora(QString &Data, QString &Hora) override { return Untecf::DataHoraImpressora(modelo(), Data, Hora, false); }
    bool UltimoItemVendido(int &Item, bool ExibirMsg) override { return Untecf::UltimoItemVendido(modelo(), Item, ExibirMsg); }
    bool CupomAberto(bool &Aberto) override
    {
        // CupomFiscalAberto gives a single yes or no, so the printer is checked first; otherwise a
        // silent printer could pass for one with no coupon open. On false, Aberto keeps the value
        // the caller gave it.
        if (!Untecf::VerificaECFLigado(modelo()))
            return false;
        Aberto = Untecf::CupomFiscalAberto(modelo());
        return true;
    }
    bool CancelarCupom(const QString &COO) override { return Untecf::CancelarCupom(modelo(), false, COO, false, true); }
    // Overrides the inherited version, which would go through CancelarCupom with "0" and so pass
    // false as the second argument; here that argument is true.
    bool CancelarCupomAberto() override { return Untecf::CancelarCupom(modelo(), true, QStringLiteral("0"), false, true); }
    bool RegistrarDocumento(const QString &Tipo, const QString &COO, const QString &GNF) override
    {
        TMDCore &m = ModuloAtual();
        // Text that is not a number converts to 0 and is refused along with zero and negatives:
        // "000123" gives 123 and goes on, while "" or "abc" stops here.
        if (COO.trimmed().toLongLong() <= 0)
            return false;
        QString serie = MDIdentity(m).sNumeroSerieECF;
        // The printer is asked for its serial number only when the identity holds none; without a
        // serial the lookup below could not tell this printer's documents from another's with the
        // same COO.
        if (serie.trimmed().isEmpty() && !Untecf::NumeroSerie(modelo(), serie, false))
            return false;
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM ECFR06 WHERE LOJ_CODIGO = :LOJ AND R06_NUMFABRICACAO = :SERIE AND R06_COO = :COO"),
                        ds, TMDDatabase::ibtAuxiliar,
                        {{"LOJ", MDIdentity(m).iLOJ_CODIGO},
                         {"SERIE", Untfuncoes::AcertaTexto(serie, QLatin1Char('E'), 20)},
                         {"COO", COO.trimmed()}})
            != TMDDatabase::rsOk)
            return false;
        // A record found counts as success, so calling again for the same document adds no second
        // row.
        if (!ds->IsEmpty())
            return true;
        // Written as the facade writes it after printing; finished with the printer's clock where
        // it can be now, else later with the other records left open, as the facade does.
        if (!Untpafecf::RegistrarECFR06(modelo(), Tipo, COO, GNF))
            return false;
        QString data, hora;
        // FinalizarECFR06 runs only if the clock answered. A failure of either is just logged, and
        // the result stays true because the record itself is already written.
        if (!Untecf::DataHoraImpressora(modelo(), data, hora, false) || !Untpafecf::FinalizarECFR06(modelo(), COO, data, hora))
            MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("registro ECFR06 do COO %1 gravado; finalização pendente").arg(COO));
        return true;
    }
    bool FecharCupomNFV(const QString &Tipo) override { return Untecf::FuncFecharCupomNFV(modelo(), Tipo); }
    bool EstornarCNFV() override { return Untecf::EstornarCNFV(modelo(), QString(), QString(), QString(), true); }
    bool PDVAtualizarGT(const QString &Flag) override { return Untecf::PDVAtualizarGT(Flag); }
};

} // namespace

ECFCaixa &ECFCaixa::facade()
{
    // Created on the first call and kept until the program ends; callers get a reference and must
    // not delete it.
    static ECFUntecf f;
    return f;
}
