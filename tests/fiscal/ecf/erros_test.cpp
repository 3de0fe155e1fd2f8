// Fiscal printer error log, typed tax-rate codes and the fiscal-menu key.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "fiscal/ecf/ui/Untfuncoes_ecf_rodape.h"
#include "sale/model/TMD.h"
#include "kit/ShellHooks.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>

class ErrosTeste : public EcfTeste
{
protected:
    QStringList linhasLog()
    {
        QFile f(md->sPathLOG + QDate::currentDate().toString("yyyyMMdd") + "_ECF.log");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        return l;
    }
};

TEST_F(ErrosTeste, EachErrorCodeWritesItsTextToTheDaysLog)
{
    Untfuncoes::TratarErroECF(0);
    EXPECT_TRUE(linhasLog().isEmpty());
    md->sMsgErroECF.clear();
    Untfuncoes::TratarErroECF(3);
    md->sMsgErroECF = "Impressora não responde";
    Untfuncoes::TratarErroECF(11);
    Untfuncoes::TratarErroECF(9);
    Untfuncoes::TratarErroECF(2);
    const QStringList l = linhasLog();
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(l[0].contains(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d PDV: 03 CAIXA           ")));
    EXPECT_TRUE(l[0].endsWith("CAIXA           NÃO FOI POSSÍVEL ABRIR O CUPOM FISCAL. ()"));
    EXPECT_TRUE(l[1].endsWith(" Impressora não responde"));
    EXPECT_TRUE(l[2].endsWith("CAIXA           ")); // an unknown code: an empty text
    EXPECT_TRUE(l[3].endsWith("O número de série registrado não confere com o da impressora fiscal."));
}

TEST(FormatarAliquota, NormalisesTypedCodes)
{
    struct { const char *entrada; bool valido; const char *saida; } casos[] = {
        {"f", true, "FF"}, {"i12", true, "II"}, {"n", true, "NN"}, {"7", true, "07,00"}, {"18,5", true, "18,50"},
        {"0", false, "0"}, {"100", false, "100"}, {"-3", false, "-3"}, {"abc", false, "ABC"}, {"", false, ""},
    };
    for (const auto &c : casos) {
        QString s = QString::fromUtf8(c.entrada);
        EXPECT_EQ(Untfuncoes::FormatarAliquota(s), c.valido) << c.entrada;
        EXPECT_EQ(s, QString::fromUtf8(c.saida)) << c.entrada;
    }
}

TEST_F(ErrosTeste, TheFiscalMenuKeyRefusesWhileACouponIsOpen)
{
    registrarImpressora();
    ASSERT_TRUE(Untecf::AbrirCupom(2, {}, "0", {}, {}));
    md->gb_ExibMenuFisc = true;
    Untecf::InstalarServicosECF();
    prompter->esperarMensagem("Documento fiscal aberto.");
    ASSERT_TRUE(Untfuncoes::MenuFiscal()); // the shell reaches the facade's fiscal menu
    EXPECT_EQ(prompter->textos(), QStringList{"Documento fiscal aberto."});
    ASSERT_TRUE(Untecf::CancelarCupom(2, true, "0", true, true));
}

TEST_F(ErrosTeste, TheFiscalMenuOfTheRulesInForceOpensOrTellsItIsNotInThisBuild)
{
    Untecf::InstalarServicosECF();
    md->gb_ExibMenuFisc = true;
    md->iECF = 0; // no printer: no document can be open
    prompter->esperarMensagem("O Menu Fiscal não está disponível nesta versão do sistema.");
    Untfuncoes::MenuFiscal();
    EXPECT_EQ(prompter->textos(), QStringList{"O Menu Fiscal não está disponível nesta versão do sistema."});

    QString aberto;
    quint32 cor = 0;
    Untecf::GanchosECF::instancia().menuFiscal56 = [&](quint32 c, quint32) { aberto = "56"; cor = c; };
    Untecf::GanchosECF::instancia().menuFiscalAnterior = [&](quint32, quint32) { aberto = "anterior"; };
    for (double v : {5.6, 5.61}) {
        md->gr_VersSistPAF = v;
        Untfuncoes::MenuFiscal();
        EXPECT_EQ(aberto, "56") << v;
    }
    EXPECT_EQ(cor, 0x00424EE2u);
    for (double v : {5.3, 5.5, 2.0}) {
        md->gr_VersSistPAF = v;
        aberto.clear();
        Untfuncoes::MenuFiscal();
        EXPECT_EQ(aberto, "anterior") << v;
    }

    // a terminal that does not show the fiscal menu: the key does nothing, the footer hides it
    md->gb_ExibMenuFisc = false;
    aberto.clear();
    EXPECT_FALSE(Untfuncoes::MenuFiscal());
    EXPECT_TRUE(aberto.isEmpty());
    QWidget painel;
    auto *b = new QPushButton("Menu Fiscal", &painel);
    b->setObjectName("btnMenuFiscal");
    painel.show();
    Untfuncoes::ExibirMenuFiscal(&painel);
    EXPECT_FALSE(b->isVisible());
}
