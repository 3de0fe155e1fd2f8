/*
 * Sets up and undoes the state a sale terminal shares across the process: the current module, the
 * printer hooks, the driver environment and the ECF root folder. preparar builds on identificar
 * and instalarImpressora, and encerrar is its counterpart. Because this state outlives a test,
 * each preparar needs an encerrar, or the next test inherits it.
 */
#include "support/TerminalTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "core/settings/Untmd.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

#include <QDate>
#include <QDir>

namespace TerminalTeste {

void configurarECF(TMD &md, const QString &pasta, bool mfd)
{
    md.iECF = 2;
    md.dDadosECF.ECF_MFD = mfd;
    md.dDadosECF.ECF_ARREDONDAMENTO = 1;
    md.dCAI_DATA = QDate::currentDate();
    md.sMOE_SIMBOLO = QStringLiteral("R$");
    md.sUSU_NOME = QStringLiteral("CAIXA");
    md.sPathLOG = QDir(pasta).filePath(QStringLiteral("Log")) + QLatin1Char('/');
    md.sPathLogPDV = md.sPathLOG;
    QDir().mkpath(md.sPathLOG);
}

// The hooks are reset first and the waits replaced after, since a reset would bring the real waits
// back.
void ligarImpressora(const QString &pasta)
{
    Untecf::DefinirRaizArquivoECF(pasta);
    Untecf::GanchosECF::instancia() = Untecf::GanchosECF();
    Untecf::GanchosECF::instancia().esperar = [](int) {};
    DriverAmbiente::instancia().restaurar();
    DriverAmbiente::instancia().dormir = [](int) {};
}

void desligarImpressora()
{
    Untecf::GanchosECF::instancia() = Untecf::GanchosECF();
    Untecf::DefinirRaizArquivoECF(QString());
    DriverAmbiente::instancia().restaurar();
}

void instalarImpressora(TMD &md, const QString &pasta)
{
    ligarImpressora(pasta);
    Untecf::InstalarServicosECF();
    Untecf::LigarVenda(md); // as the program fills the module at start
}

void identificar(TMD &md, const QString &pasta, int pdv)
{
    md.iLojaPadrao = md.iLOJ_CODIGO = 1;
    md.iPDV_CODIGO = pdv;
    configurarECF(md, pasta);
    md.bDebbug = true; // no real input block in tests
}

void preparar(TMD &md, const QString &pasta, int pdv)
{
    identificar(md, pasta, pdv);
    md.iCAI_ABERTURA = 1;
    // The closing slash lets file names be appended directly, as with sPathLOG.
    md.sPathDados = pasta + QLatin1Char('/');
    md.CarregarConfigGeral();
    md.ExcluirControleOperacao(); // nothing left from another test
    instalarImpressora(md, pasta);
}

// The order matters: the journal is cleared while the module still exists, the counter side is
// released before the module it works with, and the current-module pointer is cleared so that
// nothing reaches the deleted one.
void encerrar(std::unique_ptr<TMD> &md, bool balcao)
{
    if (md)
        md->ExcluirControleOperacao();
    if (balcao) {
        TmdBalcao::liberar();
        TMDPreVenda::instancia().FecharPreVenda();
        TmdBalcao::ganchos() = TmdBalcao::Ganchos();
        Untmd::gb_VendBalcFisc = false;
    }
    md.reset();
    TMDCore::makeCurrent(nullptr);
    desligarImpressora();
}

} // namespace TerminalTeste
