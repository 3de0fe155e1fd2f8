// The fiscal menu: which layout the rules version opens and its buttons, what the buttons run on
// the printer, and the acknowledgement of a new legal version after a manager's login.
#include "PafTeste.h"

#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "core/db/FbClient.h"
#include "fiscal/paf/MenuFiscalPAF.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "fiscal/paf/Untpafecf_versao.h"
#include "fiscal/paf/ui/TfrmMenuFiscal.h"
#include "fiscal/paf/ui/TfrmUsuaCpf.h"
#include "kit/MendroBtnMenu.h"
#include "support/Modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

using MenuFiscalPAF::Botao;

// Fixture for the menu tests. The screens are registered on top of the base set-up, because the
// hot-key test looks for the real windows by their object names.
class MenuFiscalTeste : public PafTeste
{
protected:
    void SetUp() override
    {
        PafTeste::SetUp();
        RegistrarTelasPAF();
    }

    // Collects the hints in the order in which Botoes returns them, so one list comparison checks
    // the texts, their order and how many buttons there are.
    QStringList dicas(bool novo)
    {
        QStringList d;
        for (const MenuFiscalPAF::DefBotao &b : MenuFiscalPAF::Botoes(novo))
            d << b.dica;
        return d;
    }
};

TEST_F(MenuFiscalTeste, TheRulesVersionChoosesTheLayoutAndItsButtons)
{
    const QStringList anterior{"01 - LX", "02 - LMF", "03 - Arq. MF", "04 - Arq. MFD", "05 - Transf. Mesas", "06 - Identificação do PAF-ECF",
                               "07 - Vendas do Período", "08 - Tab. Índice Técnico Produção", "09 - Parâmetros de Configuração",
                               "10 - Registros do PAF-ECF"};
    struct Caso { double versao; bool novo; QStringList dicas; };
    // The new layout is not simply "5.6 or later": 5.6 and 5.64 open it, while 5.7 opens the old
    // one. An empty hint list means that just the layout is checked. Hidden buttons leave a gap in
    // the numbers instead of renumbering the others: at 2.0 the hints jump from 06 to 10, and at
    // 5.1 from 08 to 10.
    const std::vector<Caso> casos = {
        {5.6, true, {"01 - LX", "02 - LMF", "03 - Arq. MF", "04 - Arq. MFD", "05 -Arq. AC 17/04", "06 - Transf. Mesas",
                     "07 - Identificação do PAF-ECF", "08 - Vendas do Período", "09 - Tab. Índice Técnico Produção",
                     "10 - Parâmetros de Configuração", "11 - Registros do PAF-ECF", "12 -Mesas Abertas", "13 - Espelho MFD",
                     "14 -Envio ao FISCO-REDUÇÃO Z", "15 -Envio ao FISCO-ESTOQUE", "16 -Vendas Identificadas pelo CPF/CNPJ"}},
        {5.64, true, {}},
        {5.5, false, anterior},
        {5.7, false, anterior},
        // fiscal mode off: the period sales, the technical index and the parameters are hidden
        {2.0, false, {"01 - LX", "02 - LMF", "03 - Arq. MF", "04 - Arq. MFD", "05 - Transf. Mesas", "06 - Identificação do PAF-ECF",
                      "10 - Registros do PAF-ECF"}},
        {5.1, false, {"01 - LX", "02 - LMF", "03 - Arq. MF", "04 - Arq. MFD", "05 - Transf. Mesas", "06 - Identificação do PAF-ECF",
                      "07 - Vendas do Período", "08 - Tab. Índice Técnico Produção", "10 - Registros do PAF-ECF"}},
    };
    for (const Caso &c : casos) {
        // The version is set before both calls because they read it from md. Botoes(false) depends
        // on it too: 2.0, 5.1 and 5.5 share the old layout but expect different lists.
        md->gr_VersSistPAF = c.versao;
        EXPECT_EQ(MenuFiscalPAF::LayoutNovo(), c.novo) << c.versao;
        if (!c.dicas.isEmpty()) {
            EXPECT_EQ(dicas(c.novo), c.dicas) << c.versao;
        }
    }
    // The loop left the version at 5.1. Index 12 is the thirteenth button, since the hints count
    // from 01, and its caption is a separate text from its hint.
    md->gr_VersSistPAF = 5.6;
    EXPECT_EQ(MenuFiscalPAF::Botoes(true).at(12).legenda, QStringLiteral("Espelho MDF"));
}

TEST_F(MenuFiscalTeste, TheHotKeyOpensTheLayoutOfTheVersionAndTypedDigitsMoveTheFocus)
{
    struct Caso { double versao; const char *tela; int botoes; };
    for (const Caso &c : {Caso{5.6, "frmMenuFiscal56", 16}, Caso{5.5, "frmMenuFiscal", 10}}) {
        md->gr_VersSistPAF = c.versao;
        QString aberta;
        int botoes = 0;
        QString focado;
        // The callback is installed before the menu is opened and does its work while the window
        // is up. The locals it captures by reference outlive that call and are read after it
        // returns.
        aoAbrirModal([&](QWidget *w) {
            aberta = w->objectName();
            botoes = w->findChildren<MendroBtnMenu *>().size();
            if (c.botoes == 16) {
                // The two digits are taken together as 12, so the focus must land on the twelfth
                // button and not on the first or second.
                tecla(w, Qt::Key_1);
                tecla(w, Qt::Key_2);
                // If the focus is on no widget or on one of another type, the cast gives null and
                // focado stays empty, so the comparison below fails without a crash.
                if (auto *b = qobject_cast<MendroBtnMenu *>(QApplication::focusWidget()))
                    focado = b->text();
            }
            // Escape closes the menu, which lets the call that opened it return.
            tecla(w, Qt::Key_Escape);
        });
        Untecf::MenuFiscal();
        EXPECT_EQ(aberta, QLatin1String(c.tela)) << c.versao;
        EXPECT_EQ(botoes, c.botoes) << c.versao;
        if (c.botoes == 16) {
            EXPECT_EQ(focado, QStringLiteral("Mesas Abertas"));
        }
    }
}

TEST_F(MenuFiscalTeste, TheXReadingIsAskedThenPrinted)
{
    // The paper roll may already hold text, so both answers are judged against this snapshot.
    const QString antes = bobina();
    prompter->responder(false, QStringLiteral("Emitir Leitura X?"));
    MenuFiscalPAF::Executar(Botao::LX);
    EXPECT_EQ(bobina(), antes) << "answering no prints nothing";
    prompter->responder(true, QStringLiteral("Emitir Leitura X?"));
    MenuFiscalPAF::Executar(Botao::LX);
    EXPECT_TRUE(bobina().size() > antes.size());
    // Taking the text from the old length onwards leaves just what this reading printed, so an
    // earlier X reading could not satisfy the check.
    EXPECT_TRUE(bobina().mid(antes.size()).contains(QStringLiteral("LEITURA X"))) << bobina().mid(antes.size()).toStdString();
}

// The X reading's audit row follows the reading, whether the printer printed it or refused.
TEST_F(MenuFiscalTeste, TheXReadingIsRecordedAfterItWhateverThePrinterAnswers)
{
    // Counts the audit rows through an attachment and a transaction of its own. Each call starts a
    // new transaction, so rows committed by the program since the last count are visible.
    auto auditorias = [this] {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM LOG WHERE MOD_CODIGO = 100 AND LAC_CODIGO = 4"));
        const int n = int(ds->Field(0).asInteger());
        tr->commit();
        return n;
    };
    // Points the module at the same log database that the counter reads.
    md->DefinirBancoLog(db.log());
    const int antes = auditorias();
    prompter->responder(true, QStringLiteral("Emitir Leitura X?"));
    MenuFiscalPAF::Executar(Botao::LX);
    EXPECT_EQ(auditorias(), antes + 1);
    // With the printer off, the same button goes through three steps: the confirmation, the offer
    // to try again, which is declined, and the final message.
    TerminalTeste::desligarImpressora();
    prompter->responder(true, QStringLiteral("Emitir Leitura X?"));
    prompter->responder(false, QStringLiteral("Deseja tentar novamente?"));
    prompter->esperarMensagem(
        QStringLiteral("OPERAÇÃO NÃO REALIZADA. ECF não registrado. Solicite ao suporte para registrar o ECF neste PDV."));
    MenuFiscalPAF::Executar(Botao::LX);
    EXPECT_EQ(auditorias(), antes + 2) << "a refused reading is recorded too";
}

TEST_F(MenuFiscalTeste, AReportButtonAsksWithTheReportsNameAndPrintsUnderAWaitBox)
{
    db.executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", md->dCAI_DATA}});
    prompter->responder(true, QStringLiteral("Emitir Relatório Gerencial \"Mesas/Contas Cliente Abertas\"?"));
    // The wait box texts are merely allowed, whereas the message about no open table is expected.
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->permitirMensagem(QString());
    prompter->esperarMensagem(QStringLiteral("Não há mesa/cartão aberto."));
    MenuFiscalPAF::Executar(Botao::MesasAbertas);
    prompter->responder(true, QStringLiteral("Emitir Relatório Gerencial \"Identificação do PAF-ECF\"?"));
    MenuFiscalPAF::Executar(Botao::Identificacao);
    EXPECT_TRUE(bobina().contains(QStringLiteral("IDENTIFICAÇÃO DO PAF-ECF")));
}

TEST_F(MenuFiscalTeste, APrinterWithoutDetailMemoryRefusesTheMfdFile)
{
    // Clearing this flag stands for a printer model without the detail memory. No answer is
    // queued, as the refusal is expected without a confirmation first.
    md->dDadosECF.ECF_MFD = false;
    prompter->esperarMensagem(QStringLiteral("FUNÇÃO NÃO SUPORTADA POR ESSE MODELO DE ECF!"));
    MenuFiscalPAF::Executar(Botao::ArqMFD);
}

// ---- The new legal version acknowledgement

class VersaoPAF : public PafTeste
{
protected:
    // Prepares two users: GERENTE is linked to employee 7, who is a manager, and CAIXA to employee
    // 8, who is not. The manager flag sits on the employee, so it is reached through the
    // CADUSUARIOFUNC link.
    void SetUp() override
    {
        PafTeste::SetUp();
        db.executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (1, 7, 'GERENTE', 'S')");
        db.executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (1, 8, 'CAIXA', 'N')");
        db.executar("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('GERENTE', 1, 7)");
        db.executar("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('CAIXA', 1, 8)");
        // Replaces the CPF dialog. It notes which user was asked and hands out the queued numbers
        // in order; an empty queue returns false, which stands for the operator cancelling.
        Untpafecf::GanchosPAF::instancia().pedirCPF = [this](const QString &usuario, QString &cpf) {
            usuarios << usuario;
            if (cpfs.empty())
                return false;
            cpf = cpfs.front();
            cpfs.erase(cpfs.begin());
            return true;
        };
    }
    // The hook captures this fixture but lives in a shared instance, so it is cleared before the
    // fixture goes away.
    void TearDown() override
    {
        Untpafecf::GanchosPAF::instancia().pedirCPF = {};
        PafTeste::TearDown();
    }
    // A version counts as pending while its ATP_ACEITE is 'N'.
    void pendente(const char *versao)
    {
        db.executar("INSERT INTO ATUALIZACAOPAF (LOJ_CODIGO, ATP_VERSAO, ATP_ACEITE) VALUES (1, :V, 'N')", {{"V", versao}});
    }
    // The question must match to the letter, including the carriage returns that break its lines.
    static QString pergunta(const QString &versao)
    {
        return QStringLiteral("Seu sistema foi atualizado para a versão ") + versao
            + QStringLiteral(". \rFavor entrar em contato com seu responsável \rfiscal / contábil e solicitar que ele realize os \r"
                             "procedimentos de atualização da versão \rjunto a Sefaz de seu estado.\r\r"
                             "Você confirma o entendimento desta instrução?\r");
    }
    // Numbers that the dialog hook will still hand out, taken from the front.
    std::vector<QString> cpfs;
    // One entry for each time the CPF was asked for, with the user's name.
    QStringList usuarios;
};

TEST_F(VersaoPAF, NothingPendingOrAUserWhoIsNotAManagerPassesWithoutAQuestion)
{
    // Each call lacks one of the two conditions: first a manager with nothing pending, then a
    // pending version with a user who is not a manager.
    md->sUSU_NOME = QStringLiteral("GERENTE");
    EXPECT_TRUE(Untpafecf::NotiUsuaVersPAF());
    pendente("3.2");
    md->sUSU_NOME = QStringLiteral("CAIXA");
    EXPECT_TRUE(Untpafecf::NotiUsuaVersPAF());
    EXPECT_TRUE(prompter->perguntas.isEmpty());
    EXPECT_TRUE(usuarios.isEmpty());
}

TEST_F(VersaoPAF, AManagerWhoDeclinesOrCancelsDoesNotReachTheMenu)
{
    pendente("3.2");
    md->sUSU_NOME = QStringLiteral("GERENTE");
    // Declining the question must leave the version pending, as the second call asks the same
    // question again. There the answer is yes, but the CPF queue is empty.
    prompter->responder(false, pergunta("3.2"));
    EXPECT_FALSE(Untpafecf::NotiUsuaVersPAF());
    prompter->responder(true, pergunta("3.2"));
    EXPECT_FALSE(Untpafecf::NotiUsuaVersPAF()) << "the CPF dialog cancelled";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ATUALIZACAOPAF WHERE ATP_ACEITE = 'S'"), 0);
}

TEST_F(VersaoPAF, AValidCpfAcknowledgesEveryPendingVersionAfterAnInvalidOneIsRefused)
{
    pendente("3.2");
    pendente("3.3");
    md->sUSU_NOME = QStringLiteral("GERENTE");
    // The digits 111.111.111 call for the check digits 11, so 12 is refused. For 529.982.247 the
    // digits work out as 2 and 5, so the second number passes.
    cpfs = {QStringLiteral("111.111.111-12"), QStringLiteral("529.982.247-25")};
    prompter->responder(true, pergunta("3.2")); // the first pending version is named
    prompter->esperarMensagem(QStringLiteral("CPF inválido."));
    EXPECT_TRUE(Untpafecf::NotiUsuaVersPAF());
    // The refused number leads to a second request for the CPF, while the question about the
    // version is answered just once.
    EXPECT_EQ(usuarios, (QStringList{"GERENTE", "GERENTE"}));
    // Both pending rows are accepted with one CPF, which is stored without its punctuation next to
    // the employee's code.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ATUALIZACAOPAF WHERE ATP_ACEITE = 'S' AND FUN_CODIGO = 7 AND ATP_FUNCCPF = '52998224725'"), 2);
    EXPECT_TRUE(Untpafecf::NotiUsuaVersPAF()) << "nothing pending any more";
}

TEST_F(VersaoPAF, TheCpfIsMaskedWhileTypedAndTakesDigitsOnly)
{
    struct Caso { const char *digitado; const char *mostrado; };
    // A separator appears as soon as its group is full, so "529" already shows the dot. A twelfth
    // digit is dropped.
    for (const Caso &c : {Caso{"5", "5"}, Caso{"529", "529."}, Caso{"529982", "529.982."}, Caso{"529982247", "529.982.247-"},
                          Caso{"52998224725", "529.982.247-25"}, Caso{"529982247251", "529.982.247-25"}}) {
        EXPECT_EQ(Untpafecf::MascararCPF(QLatin1String(c.digitado)), QLatin1String(c.mostrado)) << c.digitado;
    }
    TfrmUsuaCpf frm(QStringLiteral("GERENTE"));
    // Goes through the dialog one character at a time: the letter and the comma are ignored,
    // eleven digits fill the field, and the final 99 no longer fits.
    for (QChar ch : QStringLiteral("52a998,22472599"))
        frm.digitar(ch);
    EXPECT_EQ(frm.edtCPF()->text(), QStringLiteral("529.982.247-25"));
}

} // namespace
