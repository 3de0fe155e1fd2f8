#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/Untecf_configuracao.h"
#include "fiscal/ecf/Untecf_identidade.h"

#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "fiscal/ecf/drivers/Untdataregis.h"
#include "fiscal/ecf/drivers/Untelgin.h"
#include "fiscal/ecf/drivers/Untepson.h"
#include "fiscal/ecf/drivers/Untsweda.h"
#include "sale/model/TMD.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/model/TMDVenda.h"
#include "shell/kit/ShellHooks.h"

#include <QDir>

namespace Untecf {

void InstalarServicosECF()
{
    DriverAmbiente::instancia().registrarECFR07 = [](const DadosECFR07 &Pagamento) {
        return Untpafecf::RegistrarECFR07(Pagamento);
    };
    // after the last payment, the sale's consumer goes to the printers that print it at the end
    DriverAmbiente::instancia().identificarConsumidorVenda = [] {
        TMD &m = *MD;
        if (m.LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")).trimmed().toUpper() != QLatin1String("D")
            || !m.cdsVenda.Active() || m.cdsVenda.IsEmpty())
            return;
        const QString documento = m.cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString().trimmed();
        if (documento.isEmpty())
            return;
        (void)IdentificaConsumidor(m.iECF, documento, m.cdsVenda.FieldByName(QStringLiteral("VEN_NOMECLI")).asString(),
                                   m.cdsVenda.FieldByName(QStringLiteral("VEN_ENDERECOCLI")).asString());
    };
    Untfuncoes::RegistrarMenuFiscal([] { MenuFiscal(); }, [] { return ExibeMenuFiscal(); });
    Untfuncoes::registrarGavetaFiscal([](int iECF) { return AbrirGavetaFiscal(iECF); });
}

void CarregarBibliotecasECF(TMDCore &md)
{
    // each model's library, from the program folder or the system's paths: 2 and 4 Bematech,
    // 1 and 3 Daruma, 6 Dataregis, 7 Sweda, 8 Elgin, 9 Epson
    if (md.iECF == 2 || md.iECF == 4) {
        Untbematech::CarregarBibliotecas(md.sPathExecApli);
        QDir().mkpath(Untbematech::Bem1_PathRetorno());
    } else if (md.iECF == 1 || md.iECF == 3) {
        Untdarumaframework::CarregarNaCriacao(md);
    } else if (md.iECF == 6) {
        Untdataregis::CarregarBiblioteca(md.sPathExecApli);
    } else if (md.iECF == 7) {
        Untsweda::CarregarBiblioteca(md.sPathExecApli);
    } else if (md.iECF == 8) {
        Untelgin::CarregarBiblioteca(md.sPathExecApli);
    } else if (md.iECF == 9) {
        Untepson::CarregarBiblioteca(md.sPathExecApli);
    }
    InstalarServicosECF();
}

bool IniciarECF(TMDCore &md)
{
    // a port that does not open is found (and shown) by the first check of the printer
    (void)EcfAbrirPorta(md.iECF);
    // The makers' settings: a library reads them only when it starts, so a change ends the program.
    ConfigurarFrameWork(0);
    if ((md.iECF == 1 || md.iECF == 3) && md.dDadosECF.ECF_MODELO == 16)
        (void)BuscarPortaECF(md.iECF);
    if (Untmd::gb_VendBalcFisc || Untmd::gb_VendDeliFisc || Untmd::gb_VendMesaFisc || Untmd::gb_VendCartFisc) {
        const QString marca = EcfMarca(md.iECF);
        const bool alterado = marca == QLatin1String("D")   ? ConfigurarRegistroDaruma()
                            : marca == QLatin1String("B") ? ConfigurarINIBematech()
                            : marca == QLatin1String("S") ? ConfigurarINISweda()
                                                          : false;
        if (alterado) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                                 QStringLiteral("Os parâmetros de configuração da impressora foram alterados. O sistema será "
                                                "finalizado para que essas alterações tenham efeito. Abra-o novamente."));
            return false;
        }
    }
    // The database's picture of the printer: its registration row and its programmed tax rates.
    QString serie, versao;
    if (NumSerieVerFirmWare(md.iECF, serie, versao, false)) {
        md.sNumeroSerieECF = serie.trimmed();
        if (!ObterDadosECF(md.iECF, serie, versao))
            md.GravarLogPDVTXT(QStringLiteral("ECF"), QStringLiteral("Dados do ECF não atualizados em CADECF."));
        (void)ObterAliquotasECF(md.iECF, serie); // a short list is logged by nobody: the rows say it
    }
    return true;
}

void FecharPortaECF(TMDCore &md)
{
    (void)EcfFecharPorta(md.iECF); // the program is ending: nothing to do about a port left open
}

void RegistrarGanchosECF()
{
    TMDGanchos::instancia().carregarBibliotecasECF = CarregarBibliotecasECF;
    Shell::Ganchos &shell = Shell::Ganchos::instancia();
    shell.iniciarECF = IniciarECF;
    shell.fecharPortaECF = FecharPortaECF;
    InstalarServicosECF();
}

void LigarVenda(TMDVenda &venda)
{
    venda.aoBuscaAliquota = [](int PRO_CODIGO, QString &ALI_FISCAL, QString &sMsg) {
        return TMDFiscal::BuscaAliquota(PRO_CODIGO, ALI_FISCAL, sMsg, false);
    };
}

} // namespace Untecf
