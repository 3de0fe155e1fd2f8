#include "fiscal/invoice/nota/AcessoVendaManual.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_replicador.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"

#include <cmath>

namespace MenuNotaFiscal {

namespace {

// The microterminal model of this terminal in the default store (none: 0).
int tipoMicroterminal(TMDCore &md)
{
    const TMDIdentity &id = MDIdentity(md);
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT COALESCE(PDV_MTTIPO, 0) AS TIPO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND "
                                                "PDV_CODIGO = :PDV"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", id.iLojaPadrao}, {"PDV", id.iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return 0;
    return int(ds->FieldByName(QStringLiteral("TIPO")).asInteger());
}

} // namespace

bool VendaManualPermitida(TMDCore &md)
{
    TMDIdentity &id = MDIdentity(md);
    const TMDSettings &cfg = MDSettings(md);
    if (tipoMicroterminal(md) == 1) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível acessar esse módulo, pois esse terminal está habilitado com "
                                                      "Microterminal WillBor."));
        return false;
    }
    if (!TMDCaixa(md).CaixaAberto()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O caixa não está aberto."));
        return false;
    }
    if (id.gi_CodiVendSiteBalcManu == 0 || id.gi_CodiVendSiteDeliManu == 0 || id.gi_CodiVendSiteMesaManu == 0
        || id.gi_CodiVendSiteCartManu == 0) {
        const bool porAbertura = cfg.LerConfiguracao(QStringLiteral("CFG_TIPOVENDAABERTURA")).trimmed().toUpper() == QLatin1String("S");
        const bool porPdv = cfg.LerConfiguracao(QStringLiteral("CFG_TRPPDV")).trimmed().toUpper() == QLatin1String("S");
        QString texto;
        if (porAbertura && porPdv)
            texto = QStringLiteral("Não está definido o código do tipo de NF. Manual na aba Configurações Gerais > Códigos Tipo de Venda.");
        else if (porAbertura)
            texto = QStringLiteral("Não está definido o código do tipo de NF. Manual no cadastro de PDV.");
        else
            texto = QStringLiteral("Não está definido o código do tipo de NF. Manual para a abertura ") + QString::number(id.iCAI_ABERTURA)
                    + QStringLiteral(".");
        Untfuncoes::Mensagem(kAtencao, texto);
        return false;
    }
    // The replication check tells the operator why it refuses.
    if (id.bREPLICADOR && !Untfuncoes::ValidarReplicadorAtivo(md))
        return false;
    if (std::round(MDConfigFiscal(md).gr_VersSistPAF * 10.0) / 10.0 >= 5.3) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Validando ECF, aguarde..."), false, false);
        QString serie, data;
        bool ok = Untecf::ValidarECF(id.iECF, serie, data, true, true, true, false);
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
        if (ok)
            ok = Untecf::ValidarReducaoZemitida(id.iECF);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace MenuNotaFiscal
