// A manual note's guided sale and its touch deletion mode on a real store database: the steps of a
// product launched on the note are worked off with each step's rate confirmed, and items marked on
// the touch receipt go to the database cancelled with the note.
#include "ManualTeste.h"

#include "core/TMDIdentity.h"
#include "sale/composition/VendaOrientada.h"
#include "core/Autorizacao.h"
#include "core/security/PasswordHash.h"
#include "sale/composition/ExclusaoItem.h"
#include "kit/access/TfrmAutorizar.h"
#include "sale/manual/TmdManual.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"

#include <deque>

namespace {
constexpr int kCombo = 1301, kSuco = 1302, kPudim = 1304;
} // namespace

class GuiadaManualTeste : public ManualTeste
{
protected:
    GuiadaManualTeste() : ManualTeste("1300_venda_orientada.sql") {}
    std::deque<int> tocar;      // the product touched on each group step
    QStringList aliquotasPedidas; // products whose rate was asked
    QString aliquotaRecusada;     // the product whose rate dialog is cancelled
    void SetUp() override
    {
        ManualTeste::SetUp();
        if (HasFatalFailure())
            return;
        GanchosVendaOrientada::instancia().PassoGrupo = [this](const EntradaPassoVO &e, SaidaPassoVO &s) {
            PassoGrupoVO regras(e);
            EXPECT_TRUE(regras.Abrir());
            if (tocar.empty()) {
                ADD_FAILURE() << "unexpected step " << e.CVO_SEQUENCIA;
                return false;
            }
            const int produto = tocar.front();
            tocar.pop_front();
            int indice = -1;
            for (size_t i = 0; i < regras.Tiles().size(); ++i)
                if (regras.Tiles()[i].PRO_CODIGO == produto)
                    indice = int(i);
            EXPECT_GE(indice, 0) << produto << " not offered";
            const bool ok = indice >= 0 && regras.Tocar(indice) == PassoGrupoVO::Toque::Concluido;
            s.pb_LancouSugestivo = regras.LancouSugestivo();
            s.pi_RetoQtdeLanc = regras.Lancados();
            return ok;
        };
        TmdManual::ganchos().ConfirmarAliquota = [this](QString &aliquota, const QString &produto, const QString &) {
            aliquotasPedidas << produto;
            if (produto == aliquotaRecusada)
                return false;
            aliquota = QStringLiteral("07,00");
            return true;
        };
    }
    void TearDown() override
    {
        GanchosVendaOrientada::instancia().PassoGrupo = nullptr;
        EXPECT_TRUE(tocar.empty()) << "steps scripted and not asked";
        ManualTeste::TearDown();
    }
};


// The combo launched on a note asks its drink and dessert, adds its sauce, each step's rate
// confirmed; the whole meal is stored with the note, tied to the combo, on both screens' modes.
TEST_F(GuiadaManualTeste, ProdutoComPassosLancaARefeicaoPresaAoItemPrincipal)
{
    int numero = 70;
    for (const char *modo : {"TS", "D"}) {
        SCOPED_TRACE(modo);
        const QString m = QString::fromLatin1(modo);
        man->InicializarVenda(m); // as the screens do after each note
        nota(++numero);
        tocar = {kSuco, kPudim};
        aliquotasPedidas.clear();
        ASSERT_TRUE(lancar(QString::number(kCombo), QStringLiteral("1"), QStringLiteral("18,00"), m))
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(man->vTotBruto, Currency(25 + 5 + 6 + 1));
        EXPECT_EQ(md->VO.Quantidade(), 0);
        EXPECT_EQ(aliquotasPedidas.size(), 3) << aliquotasPedidas.join('|').toStdString();
        if (m == QLatin1String("TS"))
            EXPECT_EQ(man->cdsCupom.RecordCount(), 4);
        else
            EXPECT_TRUE(man->memCupom.join('\n').contains(QStringLiteral("Molho"))) << man->memCupom.join('\n').toStdString();
        const int venda = man->iVEN_CONTROLE;
        ASSERT_TRUE(man->FinalizarVenda(m));
        EXPECT_EQ(itensGravados(venda),
                  (QStringList{QStringLiteral("1301/0/N/18,00"), QStringLiteral("1302/1/N/07,00"), QStringLiteral("1304/1/N/07,00"),
                               QStringLiteral("1306/1/N/07,00")}));
    }
}

// The steps that follow a composition hang on the composition's main item, which need not be the
// last item stored: here item 1, with item 2 launched after it.
TEST_F(GuiadaManualTeste, PassosDepoisDeUmaComposicaoFicamPresosAoItemPrincipalDado)
{
    man->InicializarVenda(QStringLiteral("D"));
    nota(90);
    ASSERT_TRUE(lancar(QStringLiteral("1"))) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(lancar(QStringLiteral("2"))) << prompter->textos().join('|').toStdString();
    tocar = {kSuco, kPudim};
    ASSERT_TRUE(man->ExecutarVendaGuiada(QStringLiteral("D"), kCombo, Currency(1), 1)) << prompter->textos().join('|').toStdString();
    const int venda = man->iVEN_CONTROLE;
    ASSERT_TRUE(man->FinalizarVenda(QStringLiteral("D")));
    EXPECT_EQ(itensGravados(venda),
              (QStringList{QStringLiteral("1/0/N/18,00"), QStringLiteral("2/0/N/18,00"), QStringLiteral("1302/1/N/07,00"),
                           QStringLiteral("1304/1/N/07,00"), QStringLiteral("1306/1/N/07,00")}));
}

// Without touch groups in use the product goes alone.
TEST_F(GuiadaManualTeste, SemGruposTouchNenhumPassoEPedido)
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("N"));
    nota(80);
    ASSERT_TRUE(lancar(QString::number(kCombo), QStringLiteral("1"), QStringLiteral("18,00"), QStringLiteral("TS")));
    EXPECT_EQ(man->cdsCupom.RecordCount(), 1);
    EXPECT_TRUE(aliquotasPedidas.isEmpty());
}

// A step whose rate the operator gives up is refused with the message and the guided sale is
// undone, the combo with it: the launch answers false and nothing is left to pay.
TEST_F(GuiadaManualTeste, AliquotaDeUmPassoCanceladaEncerraAVendaGuiada)
{
    nota(81);
    tocar = {kSuco, kPudim};
    aliquotaRecusada = QStringLiteral("Molho da casa");
    prompter->esperarMensagem(QStringLiteral("Alíquota Inválida."));
    EXPECT_FALSE(lancar(QString::number(kCombo), QStringLiteral("1"), QStringLiteral("18,00"), QStringLiteral("TS")));
    prompter->verificarPendentes();
    EXPECT_EQ(md->VO.Quantidade(), 0);
    EXPECT_FALSE(man->VendaPossuiItens());
    EXPECT_EQ(man->vTotBruto, Currency());
}

class ExclusaoTouchManualTeste : public ManualTeste
{
protected:
    void marcar(std::initializer_list<int> numeros)
    {
        for (int n : numeros) {
            ASSERT_TRUE(man->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {n})) << n;
            man->cdsCupom.Edit();
            man->cdsCupom.setValue(QStringLiteral("ExcluirItem"), QStringLiteral("S"));
            man->cdsCupom.Post();
        }
    }
};

// Items marked on the touch receipt are cancelled together: the total falls to what is left, the
// receipt keeps the others, and the note is stored with the cancelled items marked so.
TEST_F(ExclusaoTouchManualTeste, ItensMarcadosSaemDoTotalEVaoCanceladosComANota)
{
    const QString ts = QStringLiteral("TS");
    nota(90);
    ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("18,00"), ts));
    ASSERT_TRUE(lancar(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("FF"), ts));
    ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("18,00"), ts));
    man->bVendaAlterada = false;
    marcar({1, 3});
    ASSERT_TRUE(man->ExcluirItensMarcados(ts));
    EXPECT_EQ(man->vTotBruto, Currency(6));
    EXPECT_EQ(man->lbVlrTotal, TmdManual::ValorTela(Currency(6)));
    EXPECT_TRUE(man->bVendaAlterada);
    ASSERT_EQ(man->cdsCupom.RecordCount(), 1);
    man->cdsCupom.First();
    EXPECT_EQ(man->cdsCupom.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger(), 2);
    EXPECT_NE(man->cdsCupom.FieldByName(QStringLiteral("ExcluirItem")).asString(), QStringLiteral("S"));
    const int venda = man->iVEN_CONTROLE;
    ASSERT_TRUE(man->FinalizarVenda(ts));
    EXPECT_EQ(itensGravados(venda),
              (QStringList{QStringLiteral("1/0/S/18,00"), QStringLiteral("2/0/N/FF"), QStringLiteral("1/0/S/18,00")}));
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(6));
}

// Nothing marked, or every item marked, as "Selecionar Todos" and "Cancelar" leave it.
TEST_F(ExclusaoTouchManualTeste, SemMarcasNadaSaiETodosMarcadosZeramONota)
{
    const QString ts = QStringLiteral("TS");
    nota(91);
    ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("18,00"), ts));
    ASSERT_TRUE(lancar(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("FF"), ts));
    EXPECT_FALSE(man->ExcluirItensMarcados(ts));
    EXPECT_EQ(man->vTotBruto, Currency::fromString(QStringLiteral("11.5")));
    EXPECT_EQ(man->cdsCupom.RecordCount(), 2);

    man->MarcarItensExclusao(true);
    man->MarcarItensExclusao(false); // "Cancelar" clears every mark
    EXPECT_FALSE(man->ExcluirItensMarcados(ts));
    EXPECT_EQ(man->cdsCupom.RecordCount(), 2);

    man->MarcarItensExclusao(true);
    ASSERT_TRUE(man->ExcluirItensMarcados(ts));
    EXPECT_EQ(man->vTotBruto, Currency());
    EXPECT_FALSE(man->VendaPossuiItens());
    EXPECT_EQ(man->cdsCupom.RecordCount(), 0);
}

// The keyboard deletion dialog on an open note: the item leaves the note's total but nothing of
// the note reaches the database before it is paid; a note given up afterwards leaves no trace.
TEST_F(ExclusaoTouchManualTeste, TecladoExcluiSemGravarANotaAntesDoPagamento)
{
    nota(92);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ASSERT_TRUE(lancar(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("FF")));
    const int venda = man->iVEN_CONTROLE;
    ExclusaoItem exclusao(false);
    prompter->responder(true, QStringLiteral("Confirma exclusão do item \rNº 1 - Pão de queijo/UN?"));
    ASSERT_TRUE(exclusao.ExcluirItem(1)) << prompter->textos().join('|').toStdString();
    man->RecalcularTotal();
    EXPECT_EQ(man->vTotBruto, Currency(6));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_CONTROLE = :V"), {{"V", venda}}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDAMANUAL WHERE VMA_NUMERO = 92")), 0);

    ASSERT_TRUE(man->FinalizarVenda(QStringLiteral("D")));
    EXPECT_EQ(itensGravados(venda), (QStringList{QStringLiteral("1/0/S/18,00"), QStringLiteral("2/0/N/FF")}));
}

// The note follows its own switches: the counter's "no deletion" does not stop it, the note's
// "authorise every item" asks the supervisor.
TEST_F(ExclusaoTouchManualTeste, TecladoSegueAsChavesDaNota)
{
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES ('ANA', :S, 0)"),
             {{"S", PasswordHash::gerar(QStringLiteral("4826"), 1000)}});
    executar(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (1, 1, 'ANA', 'S')"));
    executar(QStringLiteral("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('ANA', 1, 1)"));
    RegistrarVerificadorSupervisor();
    definirConfig(QStringLiteral("CFG_BALNAOPERMITIREXCITEM"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MANAUTCANCITEM"), QStringLiteral("S"));
    nota(93);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ExclusaoItem exclusao(false);
    prompter->responder(true).autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    ASSERT_TRUE(exclusao.ExcluirItem(1)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(ExclusaoItem::Itens().empty());
    Autorizacao::registrarVerificador({});
}
