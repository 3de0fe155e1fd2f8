#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/Untecf_configuracao.h"
#include "fiscal/ecf/Untecf_identidade.h"

#include "core/ParteAtual.h"
#include "core/RegistroSistema.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_system.h"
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
#include "fiscal/ecf/Untpafecf_registros.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/model/TMDVenda.h"
#include "kit/ShellHooks.h"

#include <QDir>
#include <QFile>

namespace Untecf {

void InstalarServicosECF()
{
    DriverAmbiente::instancia().registrarECFR07 = [](const DadosECFR07 &Pagamento) {
        return Untpafecf::RegistrarECFR07(Pagamento);
    };
    // after the last payment, the sale's consumer goes to the printers that print it at the end
    DriverAmbiente::instancia().identificarConsumidorVenda = [] {
        TMDCore &m = ModuloAtual();
        if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")).trimmed().toUpper() != QLatin1String("D")
            || !MDVenda(m).cdsVenda.Active() || MDVenda(m).cdsVenda.IsEmpty())
            return;
        const QString documento = MDVenda(m).cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString().trimmed();
        if (documento.isEmpty())
            return;
        (void)IdentificaConsumidor(MDIdentity(m).iECF, documento, MDVenda(m).cdsVenda.FieldByName(QStringLiteral("VEN_NOMECLI")).asString(),
                                   MDVenda(m).cdsVenda.FieldByName(QStringLiteral("VEN_ENDERECOCLI")).asString());
    };
    Untfuncoes::RegistrarMenuFiscal([] { MenuFiscal(); }, [] { return ExibeMenuFiscal(); });
    Untfuncoes::registrarGavetaFiscal([](int iECF) { return AbrirGavetaFiscal(iECF); });
}

void CarregarBibliotecasECF(TMDCore &md)
{
    // each model's library, from the program folder or the system's paths: 2 and 4 Bematech,
    // 1 and 3 Daruma, 6 Dataregis, 7 Sweda, 8 Elgin, 9 Epson
    if (MDIdentity(md).iECF == 2 || MDIdentity(md).iECF == 4) {
        Untbematech::CarregarNaCriacao(md);
    } else if (MDIdentity(md).iECF == 1 || MDIdentity(md).iECF == 3) {
        // An older framework's registry key: it goes, with the framework's settings file, and the
        // settings are written anew and the printer's port searched once the library is loaded.
        const QString chave = QStringLiteral("SOFTWARE\\DARUMA");
        const bool chaveAntiga = RegistroSistema::ChaveExiste(QLatin1String(RegistroSistema::RaizMaquina), chave);
        if (chaveAntiga) {
            if (!RegistroSistema::ApagarChave(QLatin1String(RegistroSistema::RaizMaquina), chave))
                MDLogs(md).GravarLogPDVTXT(QStringLiteral("ECF"), QStringLiteral("Chave SOFTWARE\\DARUMA do registro não apagada."));
            QFile::remove(QDir(Untfuncoes::SysSystemDir()).filePath(QStringLiteral("DarumaFrameWork.xml")));
        }
        (void)Untdarumaframework::CarregarNaCriacao(md); // a library that does not load is told by each operation
        if (chaveAntiga) {
            ConfigurarFrameWork(0);
            (void)BuscarPortaECF(MDIdentity(md).iECF); // a port not found is told by the driver
        }
    } else if (MDIdentity(md).iECF == 6) {
        Untdataregis::CarregarBiblioteca(MDIdentity(md).sPathExecApli);
    } else if (MDIdentity(md).iECF == 7) {
        Untsweda::CarregarBiblioteca(MDIdentity(md).sPathExecApli);
    } else if (MDIdentity(md).iECF == 8) {
        Untelgin::CarregarBiblioteca(MDIdentity(md).sPathExecApli);
    } else if (MDIdentity(md).iECF == 9) {
        Untepson::CarregarBiblioteca(MDIdentity(md).sPathExecApli);
    }
    InstalarServicosECF();
}

bool IniciarECF(TMDCore &md)
{
    // A port that does not open (told by the driver) leaves the printer alone at start: no identity
    // read, no legal record finished, no check; every fiscal operation checks it again when it runs.
    const bool portaAberta = EcfAbrirPorta(MDIdentity(md).iECF);
    if (portaAberta && MDIdentity(md).iECF == 7)
        Untsweda::Swe1_LigaDesligaJanela(false, false); // the library's own windows stay hidden
    // The makers' settings: a library reads them only when it starts, so a change ends the program.
    ConfigurarFrameWork(0);
    if ((MDIdentity(md).iECF == 1 || MDIdentity(md).iECF == 3) && MDIdentity(md).dDadosECF.ECF_MODELO == 16)
        (void)BuscarPortaECF(MDIdentity(md).iECF);
    if (Untmd::gb_VendBalcFisc || Untmd::gb_VendDeliFisc || Untmd::gb_VendMesaFisc || Untmd::gb_VendCartFisc) {
        const QString marca = EcfMarca(MDIdentity(md).iECF);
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
    if (!portaAberta) {
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("ECF"), QStringLiteral("Porta do ECF não aberta: a impressora não foi lida na entrada."));
        return true;
    }
    // The database's picture of the printer: its registration row and its programmed tax rates.
    QString serie, versao;
    if (NumSerieVerFirmWare(MDIdentity(md).iECF, serie, versao, false)) {
        MDIdentity(md).sNumeroSerieECF = serie.trimmed();
        if (!ObterDadosECF(MDIdentity(md).iECF, serie, versao))
            MDLogs(md).GravarLogPDVTXT(QStringLiteral("ECF"), QStringLiteral("Dados do ECF não atualizados em CADECF."));
        (void)ObterAliquotasECF(MDIdentity(md).iECF, serie); // a short list is logged by nobody: the rows say it
        // The legal records of documents a crash or a shutdown left open are finished now, with
        // their opening date and two minutes after their opening time. False when none was open.
        (void)Untpafecf::FinalizarECFR06Abertos(MDIdentity(md).iECF);
    }
    // The legal check of the registered printer (serial, grand total, clock): a printer that may not
    // be used is told now by the check's own message; the menu still opens, and every fiscal
    // operation checks again before it runs. The Z files waiting to be sent are the sale and cash
    // operations' concern, not the start's.
    QString serieValidada, dataMovimento;
    (void)ValidarECF(MDIdentity(md).iECF, serieValidada, dataMovimento, false, true, false, false);
    return true;
}

void FecharPortaECF(TMDCore &md)
{
    (void)EcfFecharPorta(MDIdentity(md).iECF); // the program is ending: nothing to do about a port left open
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
