#pragma once
// The store of RelatorioFixture with a simulated fiscal printer (model 2, with a detail memory)
// whose roll the management reports land on.
#include "RelatorioFixture.h"

#include "cash/reports/Untfuncoes_relcaixa.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "support/SimuladorECF.h"

#include <QDir>
#include <QFile>

class ReducaoFiscalTeste : public RelatorioFixture
{
protected:
    void SetUp() override
    {
        RelatorioFixture::SetUp();
        ASSERT_TRUE(impressora.isValid());
        ASSERT_TRUE(SimuladorECF::novaImpressora(impressora.path()));
        md.iECF = 2;
        md.dDadosECF.ECF_MFD = true;
        md.dDadosECF.ECF_ARREDONDAMENTO = 1;
        md.dCAI_DATA = QDate::currentDate();
        md.sMOE_SIMBOLO = QStringLiteral("R$");
        md.sUSU_NOME = QStringLiteral("CAIXA");
        md.sPathLOG = impressora.filePath(QStringLiteral("Log")) + QLatin1Char('/');
        md.sPathLogPDV = md.sPathLOG;
        QDir().mkpath(md.sPathLOG);
        md.bDebbug = true;
        Untecf::DefinirRaizArquivoECF(impressora.path());
        Untecf::GanchosECF::instancia() = Untecf::GanchosECF();
        Untecf::GanchosECF::instancia().esperar = [](int) {};
        DriverAmbiente::instancia().restaurar();
        DriverAmbiente::instancia().dormir = [](int) {};
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
        ASSERT_TRUE(Untecf::LeituraX(2));
        QFile::remove(bobina());
    }
    void TearDown() override
    {
        Untecf::GanchosECF::instancia() = Untecf::GanchosECF();
        Untecf::DefinirRaizArquivoECF(QString());
        DriverAmbiente::instancia().restaurar();
        RelatorioFixture::TearDown();
    }
    QString bobina() const { return QDir(impressora.path()).filePath(QStringLiteral("bematech-bobina.txt")); }
    QStringList rolo() const
    {
        QFile f(bobina());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    Untfuncoes::ParamReducaoCaixa param()
    {
        return {.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 1, .ImprimirMovProduto = true,
                .ExibirValores = true, .ExibirValoresZerados = false, .ImprimirFlashEstoque = false,
                .TipoSaida = QStringLiteral("I"), .Arquivo = QString(), .Parcial = false};
    }

    QTemporaryDir impressora;
};

// The report's own lines on the roll, between the printer's heading and its trailer.
inline QStringList relatorio(const QStringList &rolo)
{
    const int inicio = int(rolo.indexOf(QStringLiteral("Relatorio Geral")));
    int fim = int(rolo.lastIndexOf(QStringLiteral("assinatura/carimbo")));
    if (inicio < 0 || fim < 0)
        return rolo;
    return rolo.mid(inicio + 1, fim - inicio);
}

